// The command line read into options: which sensors a command reaches, and which command lines
// are refused before anything is sent.

#include "cli_options.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TestCliOptions : public QObject
{
    Q_OBJECT

private slots:
    void eachSensorIsNamedOnce_data();
    void eachSensorIsNamedOnce();
    void writeReadsBackUnlessTold_data();
    void writeReadsBackUnlessTold();

private:
    ParsedCommandLine parse(const QStringList &arguments, const QString &hostsFile = QString());

    QTemporaryDir m_dir;
};

ParsedCommandLine TestCliOptions::parse(const QStringList &arguments, const QString &hostsFile)
{
    QStringList line {QStringLiteral("fieldmark-cli")};
    line += arguments;
    if (!hostsFile.isNull()) {
        const QString path = m_dir.filePath(QStringLiteral("hosts.txt"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            || file.write(hostsFile.toUtf8()) != hostsFile.toUtf8().size())
            qFatal("cannot write %s", qPrintable(path));
        line << QStringLiteral("--hosts") << path;
    }
    return parseCommandLine(line);
}

void TestCliOptions::eachSensorIsNamedOnce_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("hostsFile"); // null: no --hosts
    QTest::addColumn<QStringList>("targets"); // empty: refused
    QTest::addColumn<QString>("reason");

    const QString none;
    QTest::newRow("three distinct") << QStringList({"--host", "127.0.0.2", "--host", "127.0.0.3"})
                                    << QStringLiteral("127.0.0.4\n")
                                    << QStringList({"127.0.0.2", "127.0.0.3", "127.0.0.4"}) << none;
    QTest::newRow("--host twice")
        << QStringList({"--host", "127.0.0.2", "--host", "127.0.0.2"}) << none << QStringList()
        << QStringLiteral("the sensor 127.0.0.2 is given twice (\"127.0.0.2\" and \"127.0.0.2\")");
    QTest::newRow("--host twice, spelt with leading zeros")
        << QStringList({"--host", "127.0.0.2", "--host", "127.000.000.002"}) << none
        << QStringList()
        << QStringLiteral(
               "the sensor 127.0.0.2 is given twice (\"127.0.0.2\" and \"127.000.000.002\")");
    QTest::newRow("--host twice, spelt short")
        << QStringList({"--host", "127.2", "--host", "127.0.0.2"}) << none << QStringList()
        << QStringLiteral("the sensor 127.0.0.2 is given twice (\"127.2\" and \"127.0.0.2\")");
    QTest::newRow("a hosts file line repeated")
        << QStringList() << QStringLiteral("127.0.0.2\n127.0.0.3\n  127.0.0.2   # again\n")
        << QStringList()
        << QStringLiteral("the sensor 127.0.0.2 is given twice (\"127.0.0.2\" and \"127.0.0.2\")");
    QTest::newRow("--host and the hosts file")
        << QStringList({"--host", "127.0.0.5"}) << QStringLiteral("# fleet\n127.0.0.05\n")
        << QStringList()
        << QStringLiteral("the sensor 127.0.0.5 is given twice (\"127.0.0.5\" and \"127.0.0.05\")");
}

void TestCliOptions::eachSensorIsNamedOnce()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, hostsFile);
    QFETCH(QStringList, targets);
    QFETCH(QString, reason);
    const ParsedCommandLine parsed = parse(QStringList({"info"}) + arguments, hostsFile);
    if (targets.isEmpty()) {
        QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::UsageError);
        QVERIFY2(parsed.text.startsWith(reason), qPrintable(parsed.text));
        return;
    }
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
    QStringList hosts;
    for (const SensorTarget &target : parsed.options.targets)
        hosts.append(target.host);
    QCOMPARE(hosts, targets);
}

void TestCliOptions::writeReadsBackUnlessTold_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("verifyAfterWriting");
    QTest::newRow("write") << QStringList({"write", "--host", "127.0.0.2", "a.QZ20"}) << true;
    QTest::newRow("write --no-verify")
        << QStringList({"write", "--host", "127.0.0.2", "a.QZ20", "--no-verify"}) << false;
}

void TestCliOptions::writeReadsBackUnlessTold()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, verifyAfterWriting);
    const ParsedCommandLine parsed = parse(arguments);
    QCOMPARE(parsed.outcome, ParsedCommandLine::Outcome::Run);
    QCOMPARE(parsed.options.verifyAfterWriting, verifyAfterWriting);
}

QTEST_GUILESS_MAIN(TestCliOptions)
#include "test_cli_options.moc"
