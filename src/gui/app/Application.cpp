/*
 * Wraps QApplication so that an exception escaping any event handler is written to the error log
 * in m_dataFolder instead of ending the program; the constructor also sets the window icon and
 * desktop name and applies the program rules.
 */
#include "gui/app/Application.h"

#include "gui/app/Artwork.h"
#include "gui/app/ErrorLog.h"
#include "gui/app/ProgramRules.h"

#include <exception>

namespace kelvora {

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setWindowIcon(Artwork::icon());
    // Desktops match the windows to the installed desktop entry (and its icon) by this name.
    setDesktopFileName(QStringLiteral("br.com.kelvora.Kelvora"));
    applyProgramRules(*this);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        // Every event delivery passes through here, so exceptions from any slot or handler are
        // caught at this single point.
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        ErrorLog::append(m_dataFolder, ErrorLog::failureOf(error) + QStringLiteral(" em ") +
                                           ErrorLog::placeOf(receiver));
    } catch (...) {
        ErrorLog::append(m_dataFolder,
                         QStringLiteral("exceção desconhecida em ") + ErrorLog::placeOf(receiver));
    }
    // A delivery that threw reports the event as not handled.
    return false;
}

} // namespace kelvora
