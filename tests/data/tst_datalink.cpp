/*
 * Tests DataLinkFile, which reads and writes .udl files: an [oledb] header line followed by one
 * OLE DB init string of Key=Value pairs. parse works on raw bytes and takes a name for its
 * messages. It must accept UTF-16 in either byte order and UTF-8 with or without a BOM, and it
 * undoes quoting. Every malformed file raises ConfigError naming the file and the fault. read adds
 * checks on the file itself before parsing, and write must produce a UTF-16LE file that only its
 * owner can read or write and that read turns back into an equal DataLink.
 */
#include "data/DataError.h"
#include "data/DataLink.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace kelvora;

namespace {

// Puts the BOM first, then writes each UTF-16 code unit as two bytes: low byte first for
// little-endian, high byte first for big-endian. For example 'o' (0x006F) becomes 6F 00 in LE and
// 00 6F in BE.
QByteArray utf16WithBom(const QString& text, bool bigEndian = false)
{
    QByteArray bytes = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    for (const QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes.append(bigEndian ? high : low);
        bytes.append(bigEndian ? low : high);
    }
    return bytes;
}

// Uses CRLF line endings and a comment line between the header and the init string. The password
// is double-quoted and holds a semicolon and a doubled quote, which parsing must reduce to
// s3;cr"et. Data Source carries both host and port.
const QString windowsStyle = QStringLiteral(
    "[oledb]\r\n; Everything after this line is an OLE DB initstring\r\n"
    "Provider=PostgreSQL;Password=\"s3;cr\"\"et\";User ID=kelvora;Initial Catalog=Kelvora;"
    "Data Source=db.academia.local:5433;Persist Security Info=True\r\n");

} // namespace

class DataLinkFiles : public QObject {
    Q_OBJECT
private slots:
    void readsUtf16AndUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("UTF-16LE with BOM") << utf16WithBom(windowsStyle);
        QTest::newRow("UTF-16BE with BOM") << utf16WithBom(windowsStyle, true);
        QTest::newRow("UTF-8") << windowsStyle.toUtf8();
        QTest::newRow("UTF-8 with BOM") << QByteArray("\xEF\xBB\xBF") + windowsStyle.toUtf8();
    }
    // The same text in all four encodings must give identical fields; host() and port() split
    // "db.academia.local:5433" at the colon.
    void readsUtf16AndUtf8()
    {
        QFETCH(QByteArray, bytes);
        const DataLink link = DataLinkFile::parse(bytes, QStringLiteral("Kelvora.udl"));
        QCOMPARE(link.provider, DataLink::Provider::PostgreSQL);
        QCOMPARE(link.host(), QStringLiteral("db.academia.local"));
        QCOMPARE(link.port(), 5433);
        QCOMPARE(link.catalog, QStringLiteral("Kelvora"));
        QCOMPARE(link.user, QStringLiteral("kelvora"));
        QCOMPARE(link.password, QStringLiteral("s3;cr\"et"));
    }

    void quotedValuesKeepSemicolonsAndQuotes()
    {
        // Uses LF-only line endings. The double-quoted Data Source keeps its semicolon, and in the
        // single-quoted password a doubled single quote reduces to one.
        const QByteArray text = "[oledb]\nProvider=SQLite;Data Source=\"dados;1.db\";Password='a''b'\n";
        const DataLink link = DataLinkFile::parse(text, QStringLiteral("x.udl"));
        QCOMPARE(link.dataSource, QStringLiteral("dados;1.db"));
        QCOMPARE(link.password, QStringLiteral("a'b"));
    }

    void malformedFilesNameTheFileAndTheFault_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected");
        // Each row pairs malformed bytes with a fragment its message must contain.
        QTest::newRow("empty") << QByteArray() << "sem a linha [oledb]";
        QTest::newRow("no header") << QByteArray("Provider=SQLite;Data Source=a.db\n") << "[oledb]";
        QTest::newRow("no init string") << QByteArray("[oledb]\n; comment\n") << "linha de conexão";
        QTest::newRow("two init strings") << QByteArray("[oledb]\nProvider=SQLite;Data Source=a\nProvider=SQLite;Data Source=b\n") << "mais de uma";
        QTest::newRow("unknown provider") << QByteArray("[oledb]\nProvider=SQLOLEDB.1;Data Source=SERVIDOR\n") << "Provider desconhecido \"SQLOLEDB.1\"";
        QTest::newRow("no provider") << QByteArray("[oledb]\nData Source=a.db\n") << "falta o Provider";
        QTest::newRow("no data source") << QByteArray("[oledb]\nProvider=SQLite\n") << "falta o Data Source";
        QTest::newRow("pair without =") << QByteArray("[oledb]\nProvider=SQLite;lixo;Data Source=a\n") << "\"lixo\"";
        QTest::newRow("open quote") << QByteArray("[oledb]\nProvider=SQLite;Data Source=\"a.db\n") << "aspas";
        QTest::newRow("server without catalog") << QByteArray("[oledb]\nProvider=PostgreSQL;Data Source=h\n") << "Initial Catalog";
        QTest::newRow("bad port") << QByteArray("[oledb]\nProvider=PostgreSQL;Data Source=h:porta;Initial Catalog=k\n") << "servidor[:porta]";
        QTest::newRow("unknown TLS mode") << QByteArray("[oledb]\nProvider=PostgreSQL;Data Source=h;Initial Catalog=k;SSL Mode=sempre\n") << "SSL Mode \"sempre\"";
        // A BOM followed by three bytes gives an odd byte count, which cannot be UTF-16.
        QTest::newRow("odd UTF-16") << QByteArray("\xFF\xFE[\x00o", 5) << "UTF-16";
        // The lone byte 0xE9 is not valid UTF-8, so the text is refused instead of read with a
        // guessed encoding.
        QTest::newRow("not UTF-8") << QByteArray("[oledb]\nProvider=SQLite;Data Source=\xE9.db\n") << "UTF-8";
    }
    void malformedFilesNameTheFileAndTheFault()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        try {
            DataLinkFile::parse(bytes, QStringLiteral("C:/MOX/Kelvora.udl"));
            QFAIL("a malformed file was accepted");
        } catch (const ConfigError& error) {
            // The message must contain the name given to parse, here a Windows-style path, as well
            // as the fragment for the fault.
            QVERIFY2(error.message().contains(QStringLiteral("C:/MOX/Kelvora.udl")), qPrintable(error.message()));
            QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
        }
    }

    void writtenFileRoundTripsAndIsPrivate()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Brandel.udl"));
        DataLink link{DataLink::Provider::PostgreSQL, QStringLiteral("127.0.0.1:5432"),
                      QStringLiteral("brandel"), QStringLiteral("gym"), QStringLiteral("p;w\"d ")};
        link.sslMode = QStringLiteral("verify-full");
        DataLinkFile::write(path, link);
        // Comparing whole DataLink values means every field written, sslMode included, must come
        // back equal.
        QCOMPARE(DataLinkFile::read(path), link);

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The written file starts with the UTF-16LE BOM followed by "[oledb]" in UTF-16LE.
        QVERIFY(file.readAll().startsWith("\xFF\xFE[\0o\0l\0e\0d\0b\0]"));
        // None of the group or other read and write bits may be set, because the file holds a
        // password.
        QCOMPARE(file.permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther),
                 QFile::Permissions());
    }

    // A data-link file is a few hundred bytes: a larger file, or one that is no file
    // at all, is refused unread instead of filling the memory.
    void onlyASmallRegularFileIsRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("expected");
        QTest::newRow("a device") << "device" << "não é um arquivo comum";
        QTest::newRow("a folder") << "folder" << "não é um arquivo comum";
        QTest::newRow("a large file") << "large" << "o arquivo tem mais de 4096 bytes";
    }
    void onlyASmallRegularFileIsRead()
    {
        QFETCH(QString, kind);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Kelvora.udl"));
        if (kind == QLatin1String("device")) {
            // A symbolic link to /dev/zero: a device that never ends, so a read without the file
            // check would not finish.
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        } else if (kind == QLatin1String("folder")) {
            QVERIFY(QDir().mkdir(path));
        } else {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            // About 5000 bytes in all, over the 4096-byte limit, although the text before the
            // padding is a valid link.
            file.write(windowsStyle.toUtf8() + QByteArray(5000, ' '));
        }
        try {
            DataLinkFile::read(path);
            QFAIL("the file was read");
        } catch (const ConfigError& error) {
            // Each refusal names the path of the file as well as the reason.
            QVERIFY2(error.message().contains(path), qPrintable(error.message()));
            QVERIFY2(error.message().contains(expected), qPrintable(error.message()));
        }
    }

    void missingFileIsAClearError()
    {
        QTemporaryDir dir;
        try {
            DataLinkFile::read(dir.filePath(QStringLiteral("Kelvora.udl")));
            QFAIL("a missing file was accepted");
        } catch (const ConfigError& error) {
            // The message says which .udl file was not found, rather than failing later with a
            // parse error.
            QVERIFY(error.message().contains(QStringLiteral("Kelvora.udl não encontrado")));
        }
    }
};

// No QCoreApplication is created; none of these slots needs an event loop or application object.
QTEST_APPLESS_MAIN(DataLinkFiles)
#include "tst_datalink.moc"
