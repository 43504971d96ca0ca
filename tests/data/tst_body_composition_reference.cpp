/*
 * Checks that the body-composition reference tables (ideal-fat bands, men's, women's and
 * children's fat levels) load from a freshly installed database on every backend and equal the
 * shipped data from BodyCompositionReference::installed(). One test stores the rows back in
 * reverse, which shows that the loader sorts rows by the numeric value of their text bounds.
 * Another classifies sample adults and children against the loaded tables. A last test drops one
 * table and expects OpenFailed to name it. Each database test is run once per backend row added by
 * addBackendRows.
 */
#include "data/BodyCompositionReference.h"
#include "data/Connection.h"
#include "data/DataError.h"
#include "data/ReferenceData.h"
#include "data/Rows.h"
#include "data/Schema.h"
#include "domain/Decimal.h"
#include "support/TestDatabase.h"

#include <QTest>

#include <algorithm>

using namespace kelvora;
using namespace kelvora;
using namespace kelvora::assessment;
using namespace kelvora::bodycomp;
using namespace kelvora::test;

namespace {

// The four tables the loader reads, in the order readingOrderComesFromNumericValues rewrites them.
const QStringList FatTableNames{QStringLiteral("FaixaGordura"), QStringLiteral("GorduraHomem"),
                                QStringLiteral("GorduraMulher"), QStringLiteral("GorduraCrianca")};

// Stores the shipped rows of `table` again, last row first, so that the database's
// natural order is the wrong one.
void reinsertBackwards(Connection& connection, const QString& table)
{
    // Emptying the table first leaves exactly the shipped rows, only reversed; without it every
    // row would appear twice and the size comparisons would fail.
    connection.execute(table, QStringLiteral("DELETE FROM %1").arg(table));
    const Table& schema = Schema::ownTable(table);
    QVector<QVariantList> rows = ReferenceData::rows(table);
    std::reverse(rows.begin(), rows.end());
    for (const QVariantList& values : rows) {
        ColumnValues row;
        // Values are matched to the schema's columns by position, so ReferenceData::rows must list
        // each row's values in the schema's column order.
        for (int i = 0; i < schema.columns.size(); ++i)
            row.append({schema.columns.at(i).name, values.at(i)});
        Rows::insert(connection, table, row);
    }
}

// Comparing the four lists one by one makes a failure point at the table that differs; a failing
// QCOMPARE returns only from this helper, but the calling slot is already marked as failed.
void compareTables(const FatTables& actual, const FatTables& expected)
{
    QCOMPARE(actual.idealFat, expected.idealFat);
    QCOMPARE(actual.men, expected.men);
    QCOMPARE(actual.women, expected.women);
    QCOMPARE(actual.children, expected.children);
}

} // namespace

class BodyCompositionReferenceTables : public QObject {
    Q_OBJECT
private slots:
    // Needs no database: the shipped data holds 5 ideal bands, 35 rows for each adult sex and 12
    // child rows, and the child rows switch to female by index 6.
    void shippedRowsComeInReadingOrder()
    {
        const FatTables shipped = BodyCompositionReference::installed();
        QCOMPARE(shipped.idealFat.size(), 5);
        QCOMPARE(shipped.men.size(), 35);
        QCOMPARE(shipped.women.size(), 35);
        QCOMPARE(shipped.children.size(), 12);
        QCOMPARE(shipped.idealFat.first(), (IdealFatBand{"14", "19", ""}));
        QCOMPARE(shipped.men.at(1), (AdultFatLevel{"18", "25", "7", "10", "Bom"}));
        QCOMPARE(shipped.children.at(1), (ChildFatLevel{"M", "6,01", "10", "Baixa"}));
        QCOMPARE(shipped.children.at(6).sex, QStringLiteral("F"));
    }

    void installedTablesReadAsShipped_data() { addBackendRows(); }
    // A plain install followed by load must give back exactly the shipped tables.
    void installedTablesReadAsShipped()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        compareTables(BodyCompositionReference::load(*db.connect()),
                      BodyCompositionReference::installed());
    }

    // Bounds are texts: read as text "10" would come before "7" and "10,01" before "6,01".
    void readingOrderComesFromNumericValues_data() { addBackendRows(); }
    void readingOrderComesFromNumericValues()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        for (const QString& table : FatTableNames)
            reinsertBackwards(*own, table);
        // The rows now sit in reverse natural order, so equality with installed() holds only if
        // load sorts by number: by text "10" would come before "7".
        compareTables(BodyCompositionReference::load(*own), BodyCompositionReference::installed());
    }

    void installedRowsClassify_data() { addBackendRows(); }
    // Worked cases of the classifiers. A man of 30 with 13,62 falls in the 12–15 band, and a man
    // of 66 is outside every age range, which gives an empty level and the text "Fora Faixa". For
    // boys, 6 is still in 0–6 and 6,01 starts the next band, so upper bounds are inclusive. A
    // girl's 35,5 is in the band ending at 35,5 and 35,51 in the next, while 100,01 is above every
    // band and gives an empty FatLevel.
    void installedRowsClassify()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        const FatTables tables = BodyCompositionReference::load(*db.connect());
        // Dereferences the parse result unchecked, so every sample must be a valid comma-decimal
        // text.
        const auto fat = [](const char* text) {
            return *Decimal::parse(QString::fromLatin1(text));
        };

        struct Adult {
            Sex sex;
            int age;
            const char* fat;
            FatLevel level;
        };
        const Adult adults[] = {
            {Sex::Male, 30, "13,62", {"Bom", "12% a 15 %"}},
            {Sex::Male, 17, "5", {"Excelente", "0% a 6 %"}},
            {Sex::Male, 25, "10,99", {"Bom", "7% a 10 %"}},
            {Sex::Male, 26, "27", {"Ruim", "25% a 27 %"}},
            {Sex::Male, 65, "31", {"Muito Ruim", "31% a 99 %"}},
            {Sex::Male, 66, "13", {"", "Fora Faixa"}},
            {Sex::Female, 25, "23,82", {"Média", "23% a 25 %"}},
            {Sex::Female, 35, "24,05", {"Média", "24% a 25 %"}},
            {Sex::Female, 56, "22,99", {"Excelente", "0% a 22 %"}},
        };
        for (const Adult& adult : adults)
            QCOMPARE(adultFatLevel(tables.adults(adult.sex), adult.age, fat(adult.fat)),
                     adult.level);

        struct Child {
            Sex sex;
            const char* fat;
            FatLevel level;
        };
        const Child children[] = {
            {Sex::Male, "15,79", {"Ótima", "10,01% a 20%"}},
            {Sex::Male, "6", {"Muito Baixa", "0% a 6%"}},
            {Sex::Male, "6,01", {"Baixa", "6,01% a 10%"}},
            {Sex::Male, "31,01", {"Muito Alta", "31,01% a 100%"}},
            {Sex::Female, "17,23", {"Ótima", "15,01% a 25 %"}},
            {Sex::Female, "35,5", {"Alta", "30,01% a 35,5 %"}},
            {Sex::Female, "35,51", {"Muito Alta", "35,51% a 100 %"}},
            {Sex::Female, "100,01", {}},
        };
        for (const Child& child : children)
            QCOMPARE(childFatLevel(tables.children, child.sex, fat(child.fat)), child.level);

        // The same ideal-fat table gives different answers by mode: a woman of 60 gets 26 in
        // Inclusion mode but 19 in Change mode.
        QCOMPARE(idealFatPercentage(tables.idealFat, HubMode::Inclusion, {Sex::Male, 45}),
                 QStringLiteral("17"));
        QCOMPARE(idealFatPercentage(tables.idealFat, HubMode::Inclusion, {Sex::Female, 60}),
                 QStringLiteral("26"));
        QCOMPARE(idealFatPercentage(tables.idealFat, HubMode::Change, {Sex::Female, 60}),
                 QStringLiteral("19"));
    }

    void missingTableIsNamed_data() { addBackendRows(); }
    // With GorduraCrianca dropped, load must throw OpenFailed carrying that table's name; if it
    // returns at all, QFAIL ends the test.
    void missingTableIsNamed()
    {
        QFETCH(QString, backend);
        TestDatabase db(backend);
        db.install();
        auto own = db.connect();
        own->execute(QStringLiteral("GorduraCrianca"), QStringLiteral("DROP TABLE GorduraCrianca"));
        try {
            BodyCompositionReference::load(*own);
            QFAIL("loaded");
        } catch (const OpenFailed& error) {
            QCOMPARE(error.table(), QStringLiteral("GorduraCrianca"));
        }
    }
};

QTEST_GUILESS_MAIN(BodyCompositionReferenceTables)
#include "tst_body_composition_reference.moc"
