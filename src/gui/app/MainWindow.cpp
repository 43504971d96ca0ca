/*
 * The application's main window. It builds its menus from a static table, adds the shortcut
 * buttons and a four-panel status bar, and opens screens through factories registered by item
 * name. start opens both connections, then a one-second timer refreshes the banner, date and time
 * and probes the own database, closing all child windows and reconnecting when the probe fails. A
 * menu item first passes checkAccess, which may fall back to "Acesso Local". openScreen then runs
 * a dialog modally or wraps a widget in an MDI child, and screenClosed re-enables the item and
 * counts the screen off. m_closing stops that bookkeeping once the window is closing or destroyed.
 */
#include "gui/app/MainWindow.h"

#include "data/Companion.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/DataFolder.h"
#include "data/ReferenceData.h"
#include "data/Users.h"
#include "domain/Clock.h"
#include "domain/DateText.h"
#include "domain/MessageTexts.h"
#include "domain/YesNo.h"
#include "gui/app/AboutDialog.h"
#include "gui/app/Artwork.h"
#include "gui/app/WhatsNewDialog.h"
#include "gui/auth/LocalAuthorizationDialog.h"
#include "gui/auth/LoginDialog.h"
#include "gui/widgets/ChildWindow.h"
#include "gui/widgets/Messages.h"
#include "gui/widgets/WaitCursor.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QStatusBar>
#include <QStyle>
#include <QToolButton>

namespace kelvora {

namespace {

// Indices into m_panels, in the order buildStatusBar creates the labels.
enum Panel { UserPanel, BannerPanel, DatePanel, TimePanel };

const QString Banner = QStringLiteral(
    "Kelvora - Sistema de Avaliação Física   *   Suporte técnico: suporte@kelvora.com.br   *   ");

// Parallel arrays indexed by MenuItem::menu; their order is both the menu-bar order and the index
// used in menuTable.
const char* const MenuCaptions[] = {"&Cadastro", "Avaliações", "Relatórios", "&Utilitários"};
const char* const MenuNames[] = {"MNCADASTRO", "MNAVALIACOES", "MNRELATORIOS", "MNUTILITARIOS"};
} // namespace

// The connections are taken over but not opened; start opens them. The default login and
// authorisation dialogs can be replaced through setLogin and setLocalAuthorization.
MainWindow::MainWindow(std::unique_ptr<Connection> own, std::unique_ptr<Connection> brandel,
                       QWidget* parent)
    : QMainWindow(parent)
    , m_own(std::move(own))
    , m_brandel(std::move(brandel))
    , m_banner(Banner)
    , m_localAuthorization(&LocalAuthorizationDialog::authorize)
    , m_login(&LoginDialog::run)
{
    setObjectName(QStringLiteral("TFRMPRINCIPAL"));
    setWindowTitle(QStringLiteral("Sistema de Avaliação"));
    m_mdi = new QMdiArea(this);
    QLinearGradient background(0, 0, 0, 900);
    background.setColorAt(0, QColor(0x1f, 0x4e, 0x79));
    background.setColorAt(1, QColor(0x0b, 0x25, 0x3d));
    m_mdi->setBackground(background);
    setCentralWidget(m_mdi);
    // Order matters: buildMenu fills m_items, buildShortcuts registers the SBNOVIDADES screen, and
    // buildStatusBar fills m_panels, which tick reads.
    buildMenu();
    buildShortcuts();
    buildStatusBar();
    // The timer is only armed here; start, resumeWatch or reconnect start it.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &MainWindow::tick);
}

MainWindow::~MainWindow()
{
    // Set before the children are torn down, so screenClosed, reached from a child window's
    // destroyed signal, returns at once.
    m_closing = true; // child screens destroyed from here on have nobody to return to
}

bool MainWindow::start()
{
    // Reset so that a repeated start begins with no screens counted and outside change-user mode.
    m_openScreens = 0;
    m_changeUserMode = false;
    try {
        // readSettings runs between the two opens because it needs only the own database; a
        // DataError from either open aborts the start.
        m_own->open();
        readSettings();
        m_brandel->open();
    } catch (const DataError&) {
        Messages::inform(Msg::AssistenciaTecnica, Msg::ProblemaNoBanco);
        return false;
    }
    try {
        m_own->ensureIntact();
    } catch (const OpenFailed& damaged) {
        // The program goes on: its restore is the way back.
        Messages::inform(Msg::AssistenciaTecnica, damaged.reason());
    }
    try {
        ReferenceData::ensureInstalled(*m_own);
    } catch (const DataError& error) {
        Messages::showDataError(error);
    }
    // The periodic work starts only after the checks; tick runs once at once so the status bar is
    // filled before the first second passes.
    offerToProtectDataFolder();
    tick();
    m_timer.start();
    return true;
}

void MainWindow::offerToProtectDataFolder()
{
    const QString folder = m_own->folder();
    // Returns early when nothing is open to others or the user declines; only a failed protect is
    // reported.
    if (DataFolder::openToOthers(folder).isEmpty() ||
        !Messages::ask(Msg::PastaDeDadosAberta, folder))
        return;
    if (!DataFolder::protect(folder))
        Messages::inform(Msg::PastaDeDadosNaoProtegida, folder);
}

void MainWindow::readSettings()
{
    // A settings row that cannot be read leaves the defaults: the own register.
    try {
        ResultRows query = m_own->select(
            QStringLiteral("Moxcvar"), QStringLiteral("SELECT PATH_AVALIA, ACADEMIA FROM Moxcvar"));
        if (query.next()) {
            // Only a readable first row changes the flag and the gym name; otherwise the defaults
            // stand (own register true, empty name).
            m_ownStudentRegister = Companion::ownRegisterSetting(query.value(0));
            m_gymName = query.value(1).toString();
        }
    } catch (const DataError&) {
    }
    applyStudentRegisterMode(m_ownStudentRegister);
}

void MainWindow::applyStudentRegisterMode(bool ownRegister)
{
    m_ownStudentRegister = ownRegister;
    // All four names must be in m_items, created by buildMenu; N6 and N7 are the "&Cadastro"
    // separators named there.
    for (const char* name : {"MNALUNOS", "MNATIVIDADES", "N6", "N7"})
        m_items.value(QLatin1String(name))->setVisible(ownRegister);
}

void MainWindow::registerScreen(const QString& itemName, ScreenFactory factory)
{
    // Registering the same name again replaces the earlier factory.
    m_screens.insert(itemName, std::move(factory));
}

QStringList MainWindow::screenItems() const
{
    QStringList items = m_screens.keys();
    items.sort();
    return items;
}

void MainWindow::setLocalAuthorization(LocalAuthorization authorization)
{
    m_localAuthorization = std::move(authorization);
}

void MainWindow::setLogin(Login login)
{
    m_login = std::move(login);
}

bool MainWindow::showLogin()
{
    return m_login(*this);
}

void MainWindow::buildMenu()
{
    QMenu* menus[4];
    for (int i = 0; i < 4; ++i) {
        menus[i] = menuBar()->addMenu(QString::fromUtf8(MenuCaptions[i]));
        menus[i]->setObjectName(QLatin1String(MenuNames[i]));
    }
    // Only separators in menu 0 are counted, named N6, N7 in table order: with this table they
    // precede A&tividades and &Usuários.
    int registerSeparators = 0;
    for (const MenuItem& item : menuTable()) {
        if (item.separatorBefore) {
            QAction* separator = menus[item.menu]->addSeparator();
            // N6 and N7 of "&Cadastro" come and go with the student-register items.
            if (item.menu == 0) {
                separator->setObjectName(QStringLiteral("N%1").arg(6 + registerSeparators++));
                m_items.insert(separator->objectName(), separator);
            }
        }
        QAction* action = menus[item.menu]->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QLatin1String(item.name));
        m_items.insert(action->objectName(), action);
        // item refers into the static table, which lives for the whole program, so capturing it by
        // reference stays valid.
        connect(action, &QAction::triggered, this, [this, &item] { openFromMenu(item); });
    }

    QAction* about = menuBar()->addAction(QStringLiteral("Sobre"));
    about->setObjectName(QStringLiteral("MnSobre"));
    // Checkable so showAbout can show it checked while the box is open.
    about->setCheckable(true);
    m_items.insert(about->objectName(), about);
    connect(about, &QAction::triggered, this, &MainWindow::showAbout);

    QAction* exit = menuBar()->addAction(QStringLiteral("&Sair"));
    exit->setObjectName(QStringLiteral("Sair1"));
    m_items.insert(exit->objectName(), exit);
    connect(exit, &QAction::triggered, this, &MainWindow::exitCommand);
}

const QVector<MainWindow::MenuItem>& MainWindow::menuTable()
{
    // Rows keep menu order within each menu; separatorBefore puts a separator ahead of the row's
    // item.
    static const QVector<MenuItem> items{
        {0, "&Alunos", "MNALUNOS", "C_ALUNOS", "CADASTRO DE ALUNOS", false},
        {0, "A&tividades", "MNATIVIDADES", "C_ATIVIDADE", "ATIVIDADES", true},
        {0, "&Usuários", "MNCADASTRODEUSUARIOS", "U_RECADASTRODEUSUARIOS", "CADASTRO DE USUÁRIOS",
         true},
        {1, "Dados Clínicos", "MNCLINICO", "A_DADOS", "DADOS CLINICOS", false},
        {2, "Avaliação Vencida", "MNREAVALIACAOVENCIDA", "R_AVALIACAO_VENCIDA", "AVALIAÇÃO VENCIDA",
         false},
        {2, "Avaliações Feitas", "MnAvaliacaoFeita", "R_AVALIACAO_FEITA", "AVALIAÇÃO FEITA", true},
        {3, "&Backup", "MNBACKUP", "U_BACKUP", "BACKUP", false},
        {3, "&Restauração de Backup", "MNRESTAURACAODOBACKUP", "U_RESTAURACAODOBACKUP",
         "RESTAURAÇÃO DE BACKUP", true},
        {3, "Nível de Acesso do &Usuário", "MNPARAMETRIZACAODOUSUARIO", "U_REPARAMETRIZACAOUSUARIO",
         "CONFIGURAÇÃO DO USUARIO", true},
        {3, "Esvaziar Arquivos de Avaliações", "MNESVAZIARARQUIVOS", "U_REESVAZIARMOVIMENTACAO",
         "ESVAZIAR ARQUIVOS DE AVALIAÇÕES", true},
        {3, "Configuração do &Sistema", "MNPARAMETRIZACAODOSISTEMA", "U_REPARAMETRIZACAOSISTEMA",
         "CONFIGURAÇÃO DO SISTEMA", true},
    };
    return items;
}

void MainWindow::buildShortcuts()
{
    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("PNLATALHO"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(0, 0, 4, 0);
    layout->setSpacing(2);
    const struct {
        const char* name;
        const char* hint;
        QIcon icon;
    } buttons[] = {
        {"SBAGENDA", "Muda Usuário", Artwork::drawnIcon(QStringLiteral("tools/change-user"))},
        {"SBNOVIDADES", "Novidades", style()->standardIcon(QStyle::SP_FileDialogInfoView)},
        {"SBEMAIL", "E-mail", Artwork::drawnIcon(QStringLiteral("tools/email"))},
    };
    for (const auto& entry : buttons) {
        auto* button = new QToolButton(panel);
        button->setObjectName(QLatin1String(entry.name));
        button->setToolTip(QString::fromUtf8(entry.hint));
        button->setIcon(entry.icon);
        button->setAutoRaise(true);
        layout->addWidget(button);
    }
    // The panel sits at the right end of the menu bar, always in view above the
    // child windows.
    menuBar()->setCornerWidget(panel, Qt::TopRightCorner);

    // Buttons are found again by objectName, so these names must match the table above.
    auto* changeUser = panel->findChild<QToolButton*>(QStringLiteral("SBAGENDA"));
    connect(changeUser, &QToolButton::clicked, this, [this] {
        // Change-user mode is set before the login runs; logIn clears it when a user gets in.
        m_changeUserMode = true;
        showLogin();
    });
    auto* news = panel->findChild<QToolButton*>(QStringLiteral("SBNOVIDADES"));
    // Only SBNOVIDADES gets a factory here; SBEMAIL shares the click handler, and openScreen
    // returns at once for a name without a factory.
    registerScreen(news->objectName(),
                   [](MainWindow& window) { return new WhatsNewDialog(&window); });
    // The button is passed as the trigger, so openScreen disables it while its screen is open.
    for (QToolButton* button : {news, panel->findChild<QToolButton*>(QStringLiteral("SBEMAIL"))})
        connect(button, &QToolButton::clicked, this,
                [this, button] { openScreen(button->objectName(), nullptr, button); });
}

void MainWindow::buildStatusBar()
{
    const struct {
        const char* text;
        int width;
        Qt::Alignment alignment;
    } panels[] = {
        {"Usuário: ", 250, Qt::AlignLeft | Qt::AlignVCenter},
        {"Descricao", 0, Qt::AlignLeft | Qt::AlignVCenter},
        {"", 70, Qt::AlignCenter},
        {"", 60, Qt::AlignCenter},
    };
    for (const auto& entry : panels) {
        auto* label = new QLabel(QString::fromUtf8(entry.text), this);
        // Width 0 marks the banner: no fixed width and stretch 1 in addWidget, so it takes the
        // space left over.
        if (entry.width > 0)
            label->setFixedWidth(entry.width);
        label->setAlignment(entry.alignment);
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar()->addWidget(label, entry.width > 0 ? 0 : 1);
        m_panels << label;
    }
    // The banner takes what the other panels leave, up to window width - 380.
    m_panels.at(BannerPanel)->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->setSizeGripEnabled(false);
}

QString MainWindow::statusText(int panel) const
{
    // value() gives null for an index out of range, so such a panel reads as an empty string.
    return m_panels.value(panel) ? m_panels.at(panel)->text() : QString();
}

void MainWindow::showInBanner(const QString& text)
{
    m_panels.at(BannerPanel)->setText(text);
}

void MainWindow::logIn(const QString& userCode)
{
    m_userCode = userCode;
    m_changeUserMode = false;
    showUserName();
}

void MainWindow::showUserName()
{
    // An unknown user code leaves the panel as it was.
    if (const auto user = Users::find(*m_own, m_userCode))
        m_panels.at(UserPanel)->setText(QStringLiteral("Usuário: ") +
                                        user->value(QStringLiteral("NOME")).toString());
}

std::optional<QString> MainWindow::authorizeLocally(const AuthorizationRequest& request)
{
    // The user code is saved and put back, and the request is cleared, so after the dialog the
    // logged-in user is the same whatever happened in it.
    const QString previousUser = m_userCode;
    m_authorizationRequest = request;
    const std::optional<QString> authorizer = m_localAuthorization(*this);
    // The request can be read through authorizationRequest only while the dialog runs.
    m_authorizationRequest = {};
    m_userCode = previousUser;
    return authorizer;
}

bool MainWindow::checkAccess(const QString& rightColumn, const QString& refusedDetail)
{
    std::optional<QSqlRecord> user;
    try {
        // The user is read again on every check, so rights changed by another station since the
        // login take effect at once.
        user = Users::find(*m_own, m_userCode);
        // A user removed by another station since the login has no rights left.
        if (user && isNao(user->value(rightColumn))) {
            const std::optional<QString> authorizer =
                authorizeLocally({rightColumn, refusedDetail});
            if (authorizer)
                user = Users::find(*m_own, *authorizer);
        }
    } catch (const OpenFailed&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Usuarios"));
        Messages::inform(Msg::RegistroJaAlocado);
        return false;
    }
    // Any value other than "Sim", or no user at all, refuses.
    if (user && isSim(user->value(rightColumn)))
        return true;
    Messages::inform(Msg::UsuarioSemAcesso, refusedDetail);
    return false;
}

void MainWindow::openFromMenu(const MenuItem& item)
{
    const QString name = QLatin1String(item.name);
    // Items whose check and opening are slow enough to show the wait cursor.
    static const QStringList slowItems{QStringLiteral("MNALUNOS"), QStringLiteral("MNCLINICO"),
                                       QStringLiteral("MNPARAMETRIZACAODOUSUARIO"),
                                       QStringLiteral("MNREAVALIACAOVENCIDA"),
                                       QStringLiteral("MnAvaliacaoFeita")};
    {
        // The inner block ends the wait cursor before a message or screen appears.
        WaitCursor wait(slowItems.contains(name));
        if (!checkAccess(QLatin1String(item.right), QString::fromUtf8(item.refused)))
            return;
    }
    // The access check also runs for items without a registered screen, which then do nothing.
    if (!m_screens.contains(name))
        return;
    // A probe of the control table: when it cannot be read, the student register is not opened.
    if (name == QLatin1String("MNALUNOS")) {
        try {
            m_own->select(QStringLiteral("Moxcvar"),
                          QStringLiteral("SELECT CODIGOSEQ FROM Moxcvar"));
        } catch (const DataError&) {
            Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Controle"));
            return;
        }
    }
    // Only the reconnection after a restore starts the watch again.
    if (name == QLatin1String("MNRESTAURACAODOBACKUP"))
        m_timer.stop();
    // The action is passed so it shows as checked and disabled while its screen is open; a menu
    // item has no trigger widget.
    openScreen(name, m_items.value(name), nullptr);
}

void MainWindow::openScreen(const QString& itemName, QAction* action, QWidget* trigger)
{
    const ScreenFactory factory = m_screens.value(itemName);
    if (!factory)
        return;
    // Counted before the factory runs; returnFromScreen takes it off again when the screen closes.
    ++m_openScreens;
    QWidget* screen = factory(*this);
    if (action) {
        action->setCheckable(true);
        action->setChecked(true);
        action->setEnabled(false);
    }
    if (trigger)
        trigger->setEnabled(false);
    // Modal path: exec blocks until the dialog closes, then it is deleted and the cleanup runs at
    // once.
    if (auto* dialog = qobject_cast<QDialog*>(screen)) {
        dialog->exec();
        delete dialog;
        screenClosed(action, trigger);
        return;
    }
    // The widget frees itself when closed.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // Every child screen gets the same frame, closed only through the screen's own "Sair".
    auto* window = qobject_cast<QMdiSubWindow*>(screen);
    if (!window) {
        window = new ChildWindow;
        window->setWidget(screen);
    }
    m_mdi->addSubWindow(window);
    // Cleanup is tied to the subwindow's destruction; the QPointer becomes null if the action was
    // deleted first, so screenClosed then skips it.
    connect(window, &QObject::destroyed, this,
            [this, action = QPointer<QAction>(action)] { screenClosed(action, nullptr); });
    screen->show();
}

void MainWindow::screenClosed(QAction* action, QWidget* trigger)
{
    // During shutdown nothing is restored or re-read.
    if (m_closing)
        return;
    if (action) {
        action->setEnabled(true);
        action->setChecked(false);
    }
    if (trigger)
        trigger->setEnabled(true);
    if (!returnFromScreen())
        Messages::inform(Msg::RegistroJaAlocado, QStringLiteral("Usuarios"));
}

bool MainWindow::returnFromScreen()
{
    // Clamped so that an extra close never drives the count below zero.
    if (m_openScreens > 0)
        --m_openScreens;
    // The user's name is refreshed only when the last screen closes: going from 2 to 1 returns
    // true at once, going from 1 to 0 reads Usuarios again.
    if (m_openScreens != 0)
        return true;
    try {
        showUserName();
    } catch (const OpenFailed&) {
        Messages::inform(Msg::AberturaDeTabela, QStringLiteral("Usuarios"));
        return false;
    }
    return true;
}

void MainWindow::showAbout()
{
    QAction* about = m_items.value(QStringLiteral("MnSobre"));
    // Checked and disabled while the modal box is open; the inner scope destroys the dialog before
    // the item is enabled again.
    about->setChecked(true);
    about->setEnabled(false);
    {
        AboutDialog dialog(*m_own, this);
        dialog.exec();
    }
    about->setEnabled(true);
    about->setChecked(false);
}

void MainWindow::tick()
{
    // 380 is the fixed width of the other panels: 250 + 70 + 60.
    const int bannerWidth = width() - 380;
    // While the banner has more characters than that many pixels, each tick moves its first 9
    // characters to the end, so the text scrolls left.
    if (m_banner.size() > bannerWidth)
        m_banner = m_banner.mid(9) + m_banner.left(9);
    m_panels.at(BannerPanel)->setText(m_banner);
    // Clamped at 0 for windows narrower than 380 pixels.
    m_panels.at(BannerPanel)->setMaximumWidth(qMax(bannerWidth, 0));
    const QDateTime now = Clock::now();
    m_panels.at(DatePanel)->setText(DateText::format(now.date()));
    m_panels.at(TimePanel)->setText(now.time().toString(QStringLiteral("HH:mm:ss")));

    // A table the own database must answer for; when it does not, the connection is treated as
    // lost.
    if (!m_own->answers(QStringLiteral("TabelaFlexao")))
        databaseLost();
}

void MainWindow::databaseLost()
{
    // The timer stops first so that no tick runs while the messages and the reconnection wait on
    // the user.
    m_timer.stop();
    m_mdi->closeAllSubWindows();
    Messages::inform(Msg::AssistenciaTecnica, Msg::ProblemaNoBanco);
    reconnect();
    // Lets pending events, such as the closed subwindows' cleanup, run before the tick returns.
    QCoreApplication::processEvents();
}

// Tries again after every acknowledged message until both databases answer.
void MainWindow::reconnect()
{
    // The only way out is success: each failure shows the message and retries both connections,
    // own first.
    for (;;) {
        try {
            m_own->reconnect();
            m_brandel->reconnect();
            // The watch starts again only once both connections are back.
            m_timer.start();
            return;
        } catch (const DataError&) {
            Messages::inform(Msg::AssistenciaTecnica, Msg::ProblemaNoBanco);
        }
    }
}

void MainWindow::exitCommand()
{
    // The steps are: with no child windows open, or from state 2, the window closes. From state 0
    // the user is told to close the windows and the state becomes 1. From state 1 the state
    // becomes 2 and the user is asked whether to close them all. The next request then closes the
    // program.
    if (m_mdi->subWindowList().isEmpty() || m_exitState == 2) {
        close();
    } else if (m_exitState == 0) {
        Messages::inform(Msg::FecheJanelasSistema);
        m_exitState = 1;
    } else {
        m_exitState = 2;
        if (Messages::ask(Msg::FormulariosFechados))
            m_mdi->closeAllSubWindows();
    }
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // m_closing is set first so that screenClosed calls from closeAllSubWindows return early; the
    // timer stops before the connections close, so no tick probes a closed database.
    m_closing = true;
    hide();
    m_timer.stop();
    m_mdi->closeAllSubWindows();
    m_own->close();
    m_brandel->close();
    event->accept();
}

} // namespace kelvora
