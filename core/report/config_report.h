#pragma once

// The configuration report: a paged document of one project (file, device type, checksum,
// sensor settings, and every case that has an area with its drawing, parameters and point
// tables) that a technician hands over with the sensor. Painted with QtGui alone, so the
// window's "Print…" (onto a printer), its "Export Report…" (into a PDF) and a command-line
// program under a QGuiApplication all produce the same pages.

#include "model/language.h"
#include "model/records.h"
#include "protocol/parameter_frames.h"
#include "protocol/verification.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QMarginsF>
#include <QString>
#include <QStringList>
#include <QVector>
#include <optional>

class QPagedPaintDevice;

// What the last comparison of the project with a sensor found, as the one who ran it words it.
struct VerificationSummary
{
    QDateTime time;
    QString outcome;
    QStringList differences;
    QString sensor; // which sensor was compared, as verificationSensorText() words it
    // Every case and its differences (verificationByCase); the differences alone when empty.
    QList<VerificationLine> byCase;
};

struct ConfigReportInput
{
    QString projectFileName; // empty while the project has never been saved
    // True when the project may differ from what the file holds. The checksum is that of the
    // file's bytes as they lie on disk whenever they are the project (no unsaved changes, or
    // the same bytes saving would write); otherwise it is that of the project as saving would
    // write it, and the page says which it is.
    bool unsavedChanges = false;
    int deviceType = LASER_05;
    QVector<int> settings; // the 24 values of the project file's settings block
    QList<CaseArea> cases;
    QDateTime createdAt;
    // Picks the font; the texts come from whatever translator the application has installed.
    UiLanguage language = UiLanguage::English;
    std::optional<ProductInfo> product; // only while a sensor is connected
    std::optional<VerificationSummary> verification;
};

class ConfigReport
{
    Q_DECLARE_TR_FUNCTIONS(ConfigReport)

public:
    explicit ConfigReport(ConfigReportInput input);

    // What the checksum was taken of.
    enum class ChecksumOf { SavedFile, UnsavedChanges, UnreadableFile, NeverSaved };

    // SHA-256 in lower-case hex, so that a printed report names exactly one saved
    // configuration: of the project file's bytes (what sha256sum prints for the file) or of the
    // project as it would be saved (see ConfigReportInput). Empty for an unknown type.
    QString checksum() const;
    ChecksumOf checksumOf() const { return m_checksumOf; }

    // Paints every page onto the device, which must not have a painter yet (a QPdfWriter or a
    // printer set up by the print dialog). Returns the number of pages.
    int paint(QPagedPaintDevice &device) const;
    // The page margins of the PDF, in millimetres; a printout gets the same.
    static QMarginsF pageMarginsMm() { return QMarginsF(15, 12, 15, 12); }

    // An A4 PDF/A-1b with a bookmark for the overview, the settings and every case. Empty
    // when written; otherwise why not, in the current language. The file appears only
    // complete: an earlier file of that name stays until the new one is whole.
    QString writePdf(const QString &fileName) const;

private:
    ConfigReportInput m_input;
    QString m_checksum;
    ChecksumOf m_checksumOf = ChecksumOf::NeverSaved;
};
