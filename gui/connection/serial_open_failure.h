#pragma once

#include <QSerialPort>
#include <QString>

// What the technician reads when a serial port does not open. Lack of permission says what to
// do about it, naming the group that owns the device file at location; every other failure
// keeps the plain "Serial Open error".
QString serialOpenFailureText(QSerialPort::SerialPortError error, const QString &location);
