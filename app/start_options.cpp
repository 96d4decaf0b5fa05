/*
 * Turns the command line into a start action, a text or a file to open, and opens that file by
 * operating the window's own controls. The quick test for text-only requests needs no application
 * object, so it can run before a display is required; the full parse follows once one exists. Both
 * use the same option definitions, so they agree on what is known. A named file takes the same
 * path as a user's click, with the file prompt answered in advance.
 */
#include "start_options.h"

#include "dialogs/create.h"
#include "dialogs/user_prompts.h"
#include "mainwindow.h"

#include <QAction>
#include <QCommandLineParser>
#include <QFileInfo>
#include <QPushButton>

#include <utility>

namespace {

// Built anew in each function that parses, not kept as a static: the descriptions are translated
// when the object is made, so they follow a language chosen between the two parses.
struct ProgramOptions
{
    QCommandLineOption help {{QStringLiteral("h"), QStringLiteral("help")},
                             StartOptions::tr("Show this help and end.")};
    QCommandLineOption version {{QStringLiteral("v"), QStringLiteral("version")},
                                StartOptions::tr("Show the version and end.")};
    QCommandLineOption manualPath {
        QStringLiteral("manual-path"),
        StartOptions::tr("Show where \"Manual\" finds the English and the Chinese manual, one "
                         "line each (or the places it tried), and end.")};
};

// Shared by both parses; an option added only in one of them would be unknown to the other.
void describe(QCommandLineParser &parser, const ProgramOptions &options)
{
    parser.setApplicationDescription(
        StartOptions::tr("Fieldmark configures and watches a 2D laser area scanner: the "
                         "monitoring areas of its 64 cases, live scans, IO simulation."));
    parser.addOptions({options.help, options.version, options.manualPath});
    parser.addPositionalArgument(
        StartOptions::tr("file"),
        StartOptions::tr("A project (.QZ05 to .QZ50) or a recording (.fmrec) to open instead "
                         "of showing the start-up dialog."),
        StartOptions::tr("[file]"));
}

// The file named on the command line stands for the user's choice in the next file prompt;
// every other question goes to the prompts that were in use.
class NamedFileChoice : public UserPrompts
{
public:
    // The prompts in use are remembered in the initialiser list, before install() replaces them;
    // the other way round, the object would forward to itself.
    explicit NamedFileChoice(QString file)
        : m_previous(UserPrompts::current())
        , m_file(std::move(file))
    {
        install(this);
    }
    // Puts the earlier prompts back when the scope ends, so objects of this kind must end in the
    // reverse order of their creation.
    ~NamedFileChoice() override { install(&m_previous); }
    // A copy would not be the installed object, yet its destructor would still change the
    // installed prompts.
    NamedFileChoice(const NamedFileChoice &) = delete;
    NamedFileChoice &operator=(const NamedFileChoice &) = delete;

    int message(QWidget *parent, Icon icon, const QString &title, const QString &text,
                const QStringList &buttons, int defaultButton) override
    {
        return m_previous.message(parent, icon, title, text, buttons, defaultButton);
    }
    QString openFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        if (m_file.isEmpty())
            return m_previous.openFileName(parent, caption, dir, filter);
        // Hands the name out once and leaves m_file empty, so a second file prompt during the same
        // action goes to the user.
        return std::exchange(m_file, QString());
    }
    QString saveFileName(QWidget *parent, const QString &caption, const QString &dir,
                         const QString &filter) override
    {
        return m_previous.saveFileName(parent, caption, dir, filter);
    }
    std::unique_ptr<ProgressDisplay> createProgress(QLabel *label, int minimum,
                                                    int maximum) override
    {
        return m_previous.createProgress(label, minimum, maximum);
    }

private:
    // A reference, not a copy: the earlier prompts must outlive this object.
    UserPrompts &m_previous;
    QString m_file;
};

} // namespace

bool asksForTextOnly(const QStringList &arguments)
{
    const ProgramOptions options;
    QCommandLineParser parser;
    describe(parser, options);
    // The toolkit's own options (-platform, -style, ...) are unknown here; they do not matter.
    parser.parse(arguments);
    // Options that were recognised count even when the parse as a whole failed, which is why its
    // result is not looked at above.
    return parser.isSet(options.help) || parser.isSet(options.version)
        || parser.isSet(options.manualPath);
}

// The list starts with the program name, which parse() skips. With no option and at most one file,
// the action keeps its default value.
StartOptions parseStartOptions(const QStringList &arguments)
{
    const ProgramOptions options;
    QCommandLineParser parser;
    describe(parser, options);
    const bool parsed = parser.parse(arguments);
    StartOptions start;
    // Help and version come before the error check: `--help --nosuch` prints the help, while
    // `--manual-path --nosuch` is refused.
    if (parser.isSet(options.help)) {
        start.action = StartOptions::Action::PrintText;
        start.text = parser.helpText();
    } else if (parser.isSet(options.version)) {
        start.action = StartOptions::Action::PrintText;
        start.text = QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                                   QCoreApplication::applicationVersion());
    } else if (!parsed) {
        start.action = StartOptions::Action::Refuse;
        start.text = parser.errorText();
    } else if (parser.isSet(options.manualPath)) {
        start.action = StartOptions::Action::PrintManualPaths;
    } else if (parser.positionalArguments().size() > 1) {
        start.action = StartOptions::Action::Refuse;
        start.text = StartOptions::tr("Only one file can be opened at a time.");
    } else if (parser.positionalArguments().size() == 1) {
        // The name is passed on as typed; whether the file exists is not checked here.
        start.file = parser.positionalArguments().constFirst();
    }
    return start;
}

// The action and the button are found by their object names, so renaming either one means changing
// the string here. The choice lives until this function returns, which covers the prompt because
// trigger() and click() run their slots directly.
void openNamedFile(MainWindow &window, const QString &file)
{
    NamedFileChoice choice(file);
    // Only the part after the last dot counts, in any case: run.1.FMREC is a recording, and
    // plan.QZ05 goes through the start-up dialog's button.
    if (QFileInfo(file).suffix().compare(QLatin1String("fmrec"), Qt::CaseInsensitive) == 0)
        window.findChild<QAction *>(QStringLiteral("OpenRecording"))->trigger();
    else
        window.startUpDialog()->findChild<QPushButton *>(QStringLiteral("Button_Open"))->click();
}
