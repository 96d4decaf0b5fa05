/*
 * Builds the message for a serial port that would not open, choosing by error code and, for a
 * refused permission, by platform.
 */
#include "connection/serial_open_failure.h"

#include <QCoreApplication>
#include <QFileInfo>

QString serialOpenFailureText(QSerialPort::SerialPortError error, const QString &location)
{
    if (error != QSerialPort::PermissionError)
        return QCoreApplication::translate("ConnectionManager", "Serial Open error");
#ifdef Q_OS_WIN
    return QCoreApplication::translate(
               "ConnectionManager",
               "No permission to open %1: another program may be using it. Close that program "
               "and connect again.")
        .arg(location);
#else
    // The device file's group is the one that may open it (dialout on most distributions).
    const QString group = QFileInfo(location).group();
    // Both values go into one arg() call, which fills every %1 and %2 in a single pass, so percent
    // signs inside the location are not taken for placeholders.
    return QCoreApplication::translate(
               "ConnectionManager",
               "No permission to open %1.\nThe user must belong to the group \"%2\" that owns "
               "the device (for example: sudo usermod -aG %2 $USER), then log out and in again.")
        .arg(location, group);
#endif
}
