// Project files on disk without the window: a write that fails says why and leaves the
// earlier file as it was.

#include "project/project_files.h"
#include "support/file_size_limit.h"
#include "support/test_main.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened gives the same empty array as an empty one, so a comparison with
// expected text fails in both cases.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestProjectFiles : public QObject
{
    Q_OBJECT

private slots:
    void failedWriteKeepsTheEarlierFileAndSaysWhy_data();
    void failedWriteKeepsTheEarlierFileAndSaysWhy();
};

void TestProjectFiles::failedWriteKeepsTheEarlierFileAndSaysWhy_data()
{
    QTest::addColumn<int>("deviceType");
    QTest::addColumn<qint64>("sizeLimit");
    QTest::addColumn<QString>("reason");
    // A limit of 0 or more caps the file size during the write under test; -1 in the next row sets
    // no cap, so there the device type alone has to cause the failure.
    QTest::newRow("disk full") << 0 << qint64(64)
                               << "Writing the file failed (the disk may be full).";
    QTest::newRow("unknown device type")
        << 5 << qint64(-1) << "The project has no known device type.";
}

void TestProjectFiles::failedWriteKeepsTheEarlierFileAndSaysWhy()
{
    QFETCH(int, deviceType);
    QFETCH(qint64, sizeLimit);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("site.QZ05"));
    QFile earlier(target);
    QVERIFY(earlier.open(QIODevice::WriteOnly));
    earlier.write("the earlier project\n");
    // Closing flushes the earlier text to disk before the size limit starts.
    earlier.close();
    const QList<CaseArea> cases = AREA_PROJECT().Cases;

    QString failure;
    {
        // Leaving this block destroys the limit, so the second write to the same path further down
        // runs without it.
        std::unique_ptr<FileSizeLimit> full;
        if (sizeLimit >= 0)
            full = std::make_unique<FileSizeLimit>(rlim_t(sizeLimit));
        failure = ProjectFiles::write(target, deviceType, QVector<int>(24, 1), cases);
    }

    QVERIFY2(failure.startsWith(reason), qPrintable(failure));
    QCOMPARE(readBytes(target), QByteArray("the earlier project\n"));
    // A leftover of the failed write beside the target would add a second name here.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList({"site.QZ05"}));
    // An empty string means success: the same target and cases can be written once the row's
    // obstacle is gone.
    QVERIFY(ProjectFiles::write(target, 0, QVector<int>(24, 1), cases).isEmpty());
    QVERIFY(readBytes(target).startsWith("KVT_LASER_05\n"));
}

FIELDMARK_TEST_MAIN(TestProjectFiles)
#include "test_project_files.moc"
