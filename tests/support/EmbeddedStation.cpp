/*
 * Builds an embedded default install in the station's folder and fills it with one user and
 * students numbered 1 to Students, each with register, photo, assessment, body and anamnese rows;
 * it then adds a few rows to the Brandel and Corvun databases. connect opens a connection of a
 * given role from a link file in that folder. number and photo make the values that tie one
 * student's rows together. hashOf reads back what a user's SENHA holds. The install comes first
 * because every later insert needs its tables.
 */
#include "support/EmbeddedStation.h"

#include "data/Installer.h"
#include "data/PasswordHash.h"
#include "data/Rows.h"

#include <QDate>
#include <QSqlQuery>

namespace kelvora::test {

EmbeddedStation::EmbeddedStation()
{
    // The embedded default is created with the master password SENHA1; the user inserted next gets
    // a hashed password instead.
    Installer::createEmbeddedDefault(folder(), GymIdentity{QStringLiteral("ACADEMIA MÓVEL"), {}, {}, {}, {}},
                                     QStringLiteral("SENHA1"));
    auto own = connect();
    Rows::insert(*own, QStringLiteral("Usuarios"),
                 {{QStringLiteral("CODIGO"), QStringLiteral("07")}, {QStringLiteral("NOME"), QStringLiteral("JOÃO")},
                  {QStringLiteral("SENHA"), PasswordHash::hash(QStringLiteral("ABC123"))}, {QStringLiteral("EXAMEMEDICO"), 1}});
    for (int student = 1; student <= Students; ++student) {
        // Year, month and day all move with the student: student 1 gives 2020-01-11 and student 2
        // gives 2021-02-12, so each student's exams fall on a different date. The month equals the
        // student number, so the date stays valid only while Students is at most 12.
        const QDate exam(2019 + student, student, 10 + student);
        Rows::insert(*own, QStringLiteral("Alunos"),
                     {{QStringLiteral("MATRICULA"), number(student)}, {QStringLiteral("NOME"), QStringLiteral("ALUNO Nº %1 ÇÃ").arg(student)},
                      {QStringLiteral("SEXO"), student % 2 ? QStringLiteral("M") : QStringLiteral("F")},
                      {QStringLiteral("DATA_NASCIMENTO"), QDate(1980 + student, 2, 28 + student % 2)},
                      {QStringLiteral("EMAIL"), QStringLiteral("aluno%1@exemplo.com.br").arg(student)}, {QStringLiteral("DATA_FUNCIONAL"), exam}});
        // The register photo of student n is 1000·n bytes longer than the fixed head, so the
        // students' photos differ in size.
        Rows::insert(*own, QStringLiteral("FotosAlunos"), {{QStringLiteral("MATRICULA"), number(student)}, {QStringLiteral("FOTO1"), photo(student)}});
        Rows::insert(*own, QStringLiteral("Avaliacao"),
                     {{QStringLiteral("MATRICULA"), number(student)}, {QStringLiteral("DATAEXAME"), exam}, {QStringLiteral("A_ALTURA"), 170.5 + student},
                      {QStringLiteral("A_PESO"), 0.1 + 70 + student / 3.0}, {QStringLiteral("OBS_POSTURAL"), QStringLiteral("linha 1\nlinha 2 — ombro mais alto")},
                      {QStringLiteral("FOTOFRENTE"), photo(student + 10)}, {QStringLiteral("USUARIO"), QStringLiteral("07")}});
        Rows::insert(*own, QStringLiteral("Corporal"),
                     {{QStringLiteral("MATRICULA"), number(student)}, {QStringLiteral("DATAEXAME"), exam}, {QStringLiteral("G_PESO"), 80.25},
                      {QStringLiteral("G_3DOBRASGORDURA_A"), 1.0 / 3.0}, {QStringLiteral("G_3DOBRASGORDURA_FAIXA"), QStringLiteral("BOA")}});
        Rows::insert(*own, QStringLiteral("Anamnese"),
                     {{QStringLiteral("MATRICULA"), number(student)}, {QStringLiteral("DATAEXAME"), exam}, {QStringLiteral("A_NCIGARROS"), student},
                      {QStringLiteral("A_DOENCAFAMILIA"), student % 2}, {QStringLiteral("A_MEDICAMENTOS"), QString()}});
    }
    // A deleted assessment leaves a gap in the identities; the copies keep theirs.
    own->execute(QStringLiteral("Avaliacao"), QStringLiteral("DELETE FROM Avaliacao WHERE MATRICULA = ?"), {number(1)});

    // Brandel and Corvun are opened through their own link files rather than the default one that
    // connect uses for the own database.
    auto brandel = connect(Connection::Brandel, "Brandel.udl");
    Rows::insert(*brandel, QStringLiteral("Alunos"), {{QStringLiteral("MATRICULA"), number(1)}, {QStringLiteral("NOME"), QStringLiteral("ANA")}});
    Rows::insert(*brandel, QStringLiteral("Caixa"), {{QStringLiteral("DATAABERTURA"), QDate(2026, 12, 1)}});
    auto corvun = connect(Connection::Corvun, "Corvun.udl");
    Rows::insert(*corvun, QStringLiteral("TREINO"),
                 {{QStringLiteral("MATRICULA"), number(2)}, {QStringLiteral("CODIGO_EXERCICIO"), QStringLiteral("001")}, {QStringLiteral("SEG"), 1}});
}

std::unique_ptr<Connection> EmbeddedStation::connect(const QString& role, const char* file) const
{
    // Opens at once, so the caller gets a connection that is ready to use and owns it.
    auto connection = Connection::fromFile(role, folder(), QLatin1String(file));
    connection->open();
    return connection;
}

QByteArray EmbeddedStation::photo(int student)
{
    // Four fixed leading bytes, then each byte value from 0 to 255 once, then 1000·student copies
    // of the byte student; student 1 gives 4 + 256 + 1000 = 1260 bytes.
    QByteArray bytes("\xff\xd8\xff\xe0", 4);
    for (int value = 0; value < 256; ++value)
        bytes.append(char(value));
    return bytes + QByteArray(1000 * student, char(student));
}

QString EmbeddedStation::number(int student)
{
    // Zero-padded to ten digits, so 1 becomes "0000000001", matching the register's MATRICULA.
    return QStringLiteral("%1").arg(student, 10, 10, QLatin1Char('0'));
}

QString EmbeddedStation::hashOf(const QString& code) const
{
    auto own = connect();
    ResultRows query = own->select(QStringLiteral("Usuarios"), QStringLiteral("SELECT SENHA FROM Usuarios WHERE CODIGO = ?"), {code});
    // Returns an empty string when no user has that code.
    return query.next() ? query.value(0).toString() : QString();
}

} // namespace kelvora::test
