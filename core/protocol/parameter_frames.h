#pragma once

// Payloads of the commands about the sensor itself: its configuration ("RPara"/"WPara"),
// its product information ("RPrda") and the restart ("RBoot", tag only both ways).

#include "model/records.h"

#include <QByteArray>

// 67 bytes: the 22 members as words, the Ethernet address last.
int buildWriteParameters(char *out, const SensorParams &params);

// Overwrites all 22 members from a checked "RPara" reply. An address whose first octet lies
// outside 192..223 is replaced by 192.168.1.x, x taken from the lone fourth-octet byte.
void decodeParameters(const QByteArray &frame, SensorParams &params);

// Words 47..50 of a checked "RPara" reply as they came, whatever their first octet: the
// sensor's own address, which decodeParameters replaces by 192.168.1.x outside 192..223.
// Written back as they are, they keep the sensor where it is.
struct SensorAddressWords
{
    int high = 0; // first octet x 256 + second
    int low = 0; // third octet x 256 + fourth
};
SensorAddressWords receivedAddressWords(const QByteArray &frame);

struct ProductInfo
{
    int modelCode = 0;
    int firmware = 0; // version x 100
    int serial = 0;
    int year = 0;
    int month = 0;
    int day = 0;
};

ProductInfo decodeProductInfo(const QByteArray &frame);
