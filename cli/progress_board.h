#pragma once

// The progress of every sensor on a terminal: one line per sensor, redrawn in place as that
// sensor gets on, so that a run over several sensors leaves one line for each behind. The
// lines appear in the order the sensors first report. Drawn from the event loop's thread.

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class ProgressBoard
{
public:
    // write takes the bytes for the terminal; width and height are the terminal's size in
    // columns and lines, 0 when unknown. Lines are cut to the width, since a wrapped line would
    // shift the lines below; the cursor cannot go up beyond the top of the terminal, so
    // sensors that first report when the board fills the terminal get no line.
    ProgressBoard(std::function<void(const QByteArray &)> write, int width, int height);

    // A board on standard error, or one that draws nothing when standard error is no terminal.
    static ProgressBoard onStandardError();

    // Shows text as the line of the sensor numbered row; a row shown for the first time gets a
    // new line below the others.
    void show(int row, const QString &text);

    // While a question waits below the board, nothing is drawn; the latest line of each row
    // is kept.
    void hold();
    // The board starts again below what was written meanwhile: the rows that reported while
    // held get their lines there, the others when they next report.
    void resume();

private:
    QString fitted(const QString &text) const;

    std::function<void(const QByteArray &)> m_write; // empty: draws nothing
    int m_width;
    int m_height;
    QVector<int> m_lineOfRow; // -1: no line
    QStringList m_lines;
    bool m_held = false;
    QMap<int, QString> m_heldLines;
};
