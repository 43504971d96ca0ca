/*
 * Tests the data layer on each backend that addBackendRows lists. It checks that installed tables
 * match Schema column by column and in order, and that installation fills the settings row, the
 * master user and the reference rows. It also checks refilling of reference tables, rollback and
 * non-nesting of transactions, refusal of stale changes between two connections, unique keys, size
 * and shrink, open failures, reads that fail part way, and damaged SQLite files. Each slot builds
 * its own TestDatabase, so no state passes between tests. Most slots call install() before
 * connect(). The anonymous helpers go through the same Connection::select and Rows calls as the
 * code under test.
 */
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/PasswordHash.h"
#include "data/ReferenceData.h"
#include "data/Rows.h"
#include "data/Schema.h"
#include "data/Students.h"
#include "domain/UserRules.h"
#include "support/DamagedDatabase.h"
#include "support/TestDatabase.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTest>

using namespace kelvora;
using namespace kelvora::test;

namespace {

// Builds "SELECT COUNT(*) FROM table where" by plain text substitution, so where must be a whole
// clause such as "WHERE X = ?" with its values in params. An empty where counts the whole table.
// The table is also handed to select as its first argument, which the failure tests show is the
// name an error reports.
int count(const Connection& connection, const QString& table, const QString& where = {},
          const QVariantList& params = {})
{
    ResultRows query = connection.select(
        table, QStringLiteral("SELECT COUNT(*) FROM %1 %2").arg(table, where), params);
    // The result of next() is not checked, because COUNT(*) yields exactly one row even on an
    // empty table.
    query.next();
    return query.value(0).toInt();
}

QSqlRecord readStudent(const Connection& connection, const QString& number)
{
    ResultRows query = connection.select(QStringLiteral("Alunos"),
                                        QStringLiteral("SELECT MATRICULA, NOME, SEXO FROM Alunos WHERE MATRICULA = ?"),
                                        {number});
    // An empty QSqlRecord stands for "no such student"; reading a value from it gives an invalid
    // QVariant rather than throwing.
    return query.next() ? query.record() : QSqlRecord();
}

// Only the number and the name vary; sex is always M and the birth date is fixed, so rows differ
// only where a test needs them to.
void addStudent(Connection& connection, const QString& number, const QString& name)
{
    Rows::insert(connection, QStringLiteral("Alunos"),
                 {{QStringLiteral("MATRICULA"), number}, {QStringLiteral("NOME"), name},
                  {QStringLiteral("SEXO"), QStringLiteral("M")},
                  {QStringLiteral("DATA_NASCIMENTO"), QDate(1990, 2, 28)}});
}

} // namespace

class Database : public QObject {
    Q_OBJECT
private slots:
    void everyTableHasItsColumnsInOrder_data() { addBackendRows(); }
    // A select with "WHERE 1 = 0" returns no rows but still carries the record of column names.
    // Upper-casing both lists makes the comparison ignore how each backend reports letter case,
    // while keeping it strict on order.
    void everyTableHasItsColumnsInOrder()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        // The Kelvora role is checked against ownTables and the Brandel role against
        // brandelTables, each over a connection opened for that role.
        for (const auto& [role, tables] : {std::pair{Connection::Kelvora, Schema::ownTables()},
                                           std::pair{Connection::Brandel, Schema::brandelTables()}}) {
            auto connection = db.connect(role);
            for (const Table& table : tables) {
                ResultRows query = connection->select(
                    table.name, QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(Schema::identifier(table.name)));
                const QSqlRecord record = query.record();
                QStringList names;
                for (int i = 0; i < record.count(); ++i)
                    names << record.fieldName(i).toUpper();
                QStringList expected;
                for (const QString& name : table.columnNames())
                    expected << name.toUpper();
                QCOMPARE(names, expected);
            }
        }
    }

    void installationRowsAreComplete_data() { addBackendRows(); }
    void installationRowsAreComplete()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();

        // One settings row, without nulls except the pictures.
        QCOMPARE(count(*own, QStringLiteral("Moxcvar")), 1);
        ResultRows settings = own->select(QStringLiteral("Moxcvar"), QStringLiteral("SELECT * FROM Moxcvar"));
        QVERIFY(settings.next());
        const Table& moxcvar = Schema::ownTable(QStringLiteral("Moxcvar"));
        // Blob columns hold pictures and may stay null; every other column must hold a value, and
        // its name is printed if one does not.
        for (const Column& column : moxcvar.columns)
            if (column.type != ColumnType::Blob)
                QVERIFY2(!settings.value(column.name).isNull(), qPrintable(column.name));
        QCOMPARE(settings.value(QStringLiteral("ACADEMIA")).toString(), QStringLiteral("ACADEMIA TESTE"));
        QCOMPARE(settings.value(QStringLiteral("PATH_AVALIA")).toString(), QStringLiteral("Sim"));
        QCOMPARE(settings.value(QStringLiteral("CORPORAL_TRANS_WELTMAN")).toString(), QStringLiteral("Sim"));
        QCOMPARE(settings.value(QStringLiteral("TEMPO_REAVALIACAO")).toInt(), 6);
        QCOMPARE(settings.value(QStringLiteral("PRAZOAVALMED")).toInt(), 12);
        QCOMPARE(settings.value(QStringLiteral("IMC_1_2")).toString(), QStringLiteral("0"));
        QCOMPARE(settings.value(QStringLiteral("IdSMTP_UseTLS")).toString(), QStringLiteral("utUseExplicitTLS"));
        QCOMPARE(settings.value(QStringLiteral("TESTE_FLEXAO_IMP")).toInt(), 1);
        QCOMPARE(settings.value(QStringLiteral("COMPLEMENTO2")).toString(), QString());

        // The master user, with every right and the password kept as a hash only.
        ResultRows master = own->select(QStringLiteral("Usuarios"),
                                       QStringLiteral("SELECT * FROM Usuarios WHERE CODIGO = ?"), {MasterUserCode});
        QVERIFY(master.next());
        const QString stored = master.value(QStringLiteral("SENHA")).toString();
        // The three checks together show a hash is stored: it differs from the plain password,
        // verifies against it, and rejects a different password.
        QVERIFY(stored != TestDatabase::MasterPassword);
        QVERIFY(PasswordHash::verify(stored, TestDatabase::MasterPassword));
        QVERIFY(!PasswordHash::verify(stored, QStringLiteral("SENHA2")));
        QCOMPARE(master.value(QStringLiteral("U_REESVAZIARMOVIMENTACAO")).toString(), QStringLiteral("Sim"));

        // Reference rows byte for byte, accents included.
        QCOMPARE(count(*own, QStringLiteral("GorduraHomem")), 35);
        QCOMPARE(count(*own, QStringLiteral("Postural")), 232);
        QCOMPARE(count(*own, QStringLiteral("TABELAFLEXIBILIDADE"), QStringLiteral("WHERE RESULTADO = ?"),
                       {QStringLiteral("Acima da Média")}),
                 6);
        QCOMPARE(count(*own, QStringLiteral("GorduraCrianca"), QStringLiteral("WHERE GORDURA_INICIAL = ?"),
                       {QStringLiteral("6,01")}),
                 1);
        // Five FaixaGordura rows have a null HOMEM, so installation keeps nulls where the
        // reference data has them rather than filling them in.
        QCOMPARE(count(*own, QStringLiteral("FaixaGordura"), QStringLiteral("WHERE HOMEM IS NULL")), 5);
        // The age 25 is bound once and compared against both bounds, so the count is the number of
        // TABELAFLEXAO rows whose age range contains 25.
        QCOMPARE(count(*own, QStringLiteral("TABELAFLEXAO"), QStringLiteral("WHERE ? BETWEEN IDADE_INICIAL AND IDADE_FINAL"), {25}), 5);
    }

    void emptiedReferenceTablesAreRefilled_data() { addBackendRows(); }
    void emptiedReferenceTablesAreRefilled()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        own->execute(QStringLiteral("Vo2Homem"), QStringLiteral("DELETE FROM Vo2Homem"));
        own->execute(QStringLiteral("Atividades"), QStringLiteral("DELETE FROM Atividades"));
        // ensureInstalled returns the names of the tables it refilled. Both tables were emptied,
        // but only Vo2Homem is listed and refilled, here to 25 rows.
        QCOMPARE(ReferenceData::ensureInstalled(*own), QStringList{QStringLiteral("Vo2Homem")});
        QCOMPARE(count(*own, QStringLiteral("Vo2Homem")), 25);
        // The gym's own activities are its business: an empty catalogue stays empty.
        QCOMPARE(count(*own, QStringLiteral("Atividades")), 0);
        // A second call finds nothing missing and returns an empty list, so the refill is not
        // repeated.
        QVERIFY(ReferenceData::ensureInstalled(*own).isEmpty());
    }

    void failedWriteRollsTheTransactionBack_data() { addBackendRows(); }
    void failedWriteRollsTheTransactionBack()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        // ANA is written outside any transaction and must survive the rollback; BETO is written
        // inside it and must not.
        addStudent(*own, QStringLiteral("0000000001"), QStringLiteral("ANA"));
        try {
            Transaction transaction(*own, QStringLiteral("Alunos"));
            addStudent(*own, QStringLiteral("0000000002"), QStringLiteral("BETO"));
            // Inserting into the column NADA, which Avaliacao does not have, makes execute throw,
            // so commit is never reached and the Transaction leaves scope uncommitted.
            own->execute(QStringLiteral("Avaliacao"), QStringLiteral("INSERT INTO Avaliacao (NADA) VALUES (1)"));
            transaction.commit();
            QFAIL("the failing statement went through");
        } catch (const WriteFailed& error) {
            // WriteFailed reports the table given to execute, not the one the Transaction was
            // opened with. messageText is the fixed text, with the table kept apart.
            QCOMPARE(error.table(), QStringLiteral("Avaliacao"));
            QCOMPARE(error.messageText(), QStringLiteral("Gravando na tabela !"));
        }
        QCOMPARE(count(*own, QStringLiteral("Alunos")), 1);
        // After the failure the connection is out of its transaction, and the later insert of the
        // same number 0000000002 succeeds, which shows BETO's first row was removed.
        QVERIFY(!own->inTransaction());
        // The connection is usable again after the rollback.
        addStudent(*own, QStringLiteral("0000000002"), QStringLiteral("BETO"));
        QCOMPARE(count(*own, QStringLiteral("Alunos")), 2);
    }

    void transactionsDoNotNest_data() { addBackendRows(); }
    // No install is needed, since opening a transaction touches no table. A second Transaction on
    // the same connection while outer is alive throws std::logic_error.
    void transactionsDoNotNest()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        auto own = db.connect();
        Transaction outer(*own);
        QVERIFY_THROWS_EXCEPTION(std::logic_error, Transaction{*own});
    }

    void anotherStationsChangeIsNeverOverwritten_data() { addBackendRows(); }
    // Two connections to one database act as two stations. Rows::update takes the record each
    // station read, so a change made from a record that is out of date can be told apart from a
    // current one.
    void anotherStationsChangeIsNeverOverwritten()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto stationA = db.connect();
        auto stationB = db.connect();
        addStudent(*stationA, QStringLiteral("0000000007"), QStringLiteral("CARLA"));

        const QSqlRecord readByA = readStudent(*stationA, QStringLiteral("0000000007"));
        const QSqlRecord readByB = readStudent(*stationB, QStringLiteral("0000000007"));
        const QStringList key{QStringLiteral("MATRICULA")};
        Rows::update(*stationB, QStringLiteral("Alunos"), key, readByB, {{QStringLiteral("NOME"), QStringLiteral("CARLA B")}});

        // A's change is refused, and B's name stands.
        try {
            // readByA still holds the old NOME, which B has since changed, so A's change to NOME
            // throws RowHeld and B's value stays.
            Rows::update(*stationA, QStringLiteral("Alunos"), key, readByA, {{QStringLiteral("NOME"), QStringLiteral("CARLA A")}});
            QFAIL("a stale change overwrote another station's");
        } catch (const RowHeld& error) {
            QCOMPARE(error.messageText(), QStringLiteral("Registro já alocado"));
            QCOMPARE(error.table(), QStringLiteral("Alunos"));
        }
        QCOMPARE(readStudent(*stationA, QStringLiteral("0000000007")).value(QStringLiteral("NOME")).toString(),
                 QStringLiteral("CARLA B"));

        // A change to another column of the same row goes through: nothing of B's is lost.
        Rows::update(*stationA, QStringLiteral("Alunos"), key, readByA, {{QStringLiteral("SEXO"), QStringLiteral("F")}});
        const QSqlRecord now = readStudent(*stationA, QStringLiteral("0000000007"));
        QCOMPARE(now.value(QStringLiteral("NOME")).toString(), QStringLiteral("CARLA B"));
        QCOMPARE(now.value(QStringLiteral("SEXO")).toString(), QStringLiteral("F"));

        // Deleting what was changed since it was read is refused; the fresh row can go.
        QVERIFY_THROWS_EXCEPTION(RowHeld, Rows::remove(*stationB, QStringLiteral("Alunos"), readByB));
        Rows::remove(*stationB, QStringLiteral("Alunos"), now);
        QVERIFY_THROWS_EXCEPTION(RowHeld, Rows::update(*stationA, QStringLiteral("Alunos"), key, now,
                                                       {{QStringLiteral("NOME"), QStringLiteral("X")}}));
    }

    void uniqueKeysRefuseASecondRow_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("table");
        // One row per backend and table, named like "backend table", so a failure shows which pair
        // broke.
        for (const QString& backend : backends())
            for (const char* table : {"Avaliacao", "Corporal", "Alunos", "Usuarios"})
                QTest::addRow("%s %s", qPrintable(backend), table) << backend << QString::fromLatin1(table);
    }
    void uniqueKeysRefuseASecondRow()
    {
        QFETCH(QString, backend);
        QFETCH(QString, table);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        const Table& definition = Schema::ownTable(table);
        ColumnValues row;
        // Each unique-key column gets the date 2024-05-02 if it is a Date column and the text "01"
        // otherwise. The row holds only key columns.
        for (const QString& column : definition.uniqueKey)
            row.append({column, definition.column(column)->type == ColumnType::Date
                                    ? QVariant(QDate(2024, 5, 2))
                                    : QVariant(QStringLiteral("01"))});
        Rows::insert(*own, table, row);
        // An identical second insert is refused with RowHeld, the same error a stale update gives,
        // not with WriteFailed.
        QVERIFY_THROWS_EXCEPTION(RowHeld, Rows::insert(*own, table, row));
    }

    // Needs no database: it checks Schema alone. There are exactly 13 assessment tables, each with
    // its date column, and a unique key that starts with MATRICULA followed by that date column.
    void assessmentTablesHaveTheirDateColumns()
    {
        const QVector<AssessmentTable>& tables = Schema::assessmentTables();
        QCOMPARE(tables.size(), 13);
        for (const AssessmentTable& entry : tables) {
            const Table& table = Schema::ownTable(entry.table);
            QVERIFY2(table.column(entry.dateColumn), qPrintable(entry.table));
            QVERIFY2(table.uniqueKey.mid(0, 2) == (QStringList{QStringLiteral("MATRICULA"), entry.dateColumn}),
                     qPrintable(entry.table));
        }
    }

    void sizeAndShrinkAnswer_data() { addBackendRows(); }
    void sizeAndShrinkAnswer()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        // A fresh install has a positive size in megabytes. shrink must then run without throwing,
        // and answers must tell an existing table from one that does not exist.
        QVERIFY(own->dialect().databaseSizeMb(own->database()) > 0.0);
        own->dialect().shrink(own->database());
        QVERIFY(own->answers(QStringLiteral("TabelaFlexao")));
        QVERIFY(!own->answers(QStringLiteral("NaoExiste")));
    }

    void missingDatabaseFailsToOpen()
    {
        QTemporaryDir dir;
        // The data source is relative and is looked for in dir.path(). The open must fail instead
        // of creating an empty file there, which the next line checks.
        Connection connection(Connection::Kelvora, {DataLink::Provider::SQLite, QStringLiteral("nada.db"), {}, {}, {}}, dir.path());
        QVERIFY_THROWS_EXCEPTION(OpenFailed, connection.open());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("nada.db"))));

        // Port 1 on the local host is expected to refuse the connection, so opening a PostgreSQL
        // link fails with the same OpenFailed as a missing file.
        Connection server(Connection::Kelvora, {DataLink::Provider::PostgreSQL, QStringLiteral("127.0.0.1:1"), QStringLiteral("k"), QStringLiteral("u"), {}}, dir.path());
        QVERIFY_THROWS_EXCEPTION(OpenFailed, server.open());
    }

    // A read that fails after some of its rows throws; it never ends as if those rows
    // were all there are. The fifth row fails in either database (the absolute value of
    // the smallest 64-bit integer overflows).
    void aReadThatFailsPartWayThrows_data() { addBackendRows(); }
    void aReadThatFailsPartWayThrows()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        int rows = 0;
        try {
            // Rows 1 to 4 return x. From the fifth row on, the CASE takes the abs branch, which
            // overflows as the comment above says.
            ResultRows numbers = own->select(
                QStringLiteral("numeros"),
                QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n "
                               "WHERE x < 10) SELECT CASE WHEN x < 5 THEN x "
                               "ELSE abs(-9223372036854775807 - 1 + x - x) END FROM n"));
            while (numbers.next())
                ++rows;
            QFAIL(qPrintable(QStringLiteral("the read ended normally after %1 rows").arg(rows)));
        } catch (const OpenFailed& failed) {
            // The failure of a read arrives as OpenFailed and names the table given to select,
            // here the made-up name "numeros".
            QCOMPARE(failed.table(), QStringLiteral("numeros"));
        }
        // At most the four good rows may have been counted before the throw, so a short result is
        // never taken for the whole answer.
        QVERIFY(rows < 5);
    }

    // Pages of the file overwritten: every read of the register says so, and the quick
    // check at start names the file.
    void aDamagedFileIsNeverReadAsWhole()
    {
        // Runs on SQLite only, because damageOwnDatabase overwrites pages of the database file
        // itself.
        TestDatabase db(Sqlite);
        db.install();
        damageOwnDatabase(db);
        auto own = db.connect();
        QVERIFY_THROWS_EXCEPTION(OpenFailed, Students::all(*own));
        QVERIFY_THROWS_EXCEPTION(OpenFailed, Students::numbers(*own, Students::Order::ByNumber));
        QVERIFY(Students::find(*own, QStringLiteral("0000000001"))); // its first page is whole

        // damage() gives a non-empty description of the harm. ensureIntact turns that into an
        // OpenFailed whose table() is the role constant Connection::Kelvora, and whose reason
        // starts by naming the SQLite file.
        QVERIFY(!own->damage().isEmpty());
        try {
            own->ensureIntact();
            QFAIL("a damaged file passed the check");
        } catch (const OpenFailed& damaged) {
            QCOMPARE(damaged.table(), Connection::Kelvora);
            QVERIFY2(damaged.reason().startsWith(
                         QStringLiteral("o banco de dados %1 está danificado").arg(own->sqliteFile())),
                     qPrintable(damaged.reason()));
        }
        TestDatabase sound(Sqlite);
        sound.install();
        // A freshly installed file gives an empty description even under the thorough check, so
        // the check does not report damage where there is none.
        QCOMPARE(sound.connect()->damage(Connection::Check::Thorough), QString());
    }
};

// Creates a QCoreApplication with no GUI and runs each private slot. The moc include is needed
// because the QObject class is declared in this .cpp file.
QTEST_GUILESS_MAIN(Database)
#include "tst_database.moc"
