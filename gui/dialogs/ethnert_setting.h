#pragma once

#include <QDialog>

class QUdpSocket;
class SensorAddressChooser;

namespace Ui {
class EthnertSetting;
}

// Lists the sensors that answer a search, those that connected before and a typed address,
// and hands the chosen address and its mode to the main window.
// Created once by the main window, without a parent; searches once when built and again each
// time the user opens it.
class EthnertSetting : public QDialog
{
    Q_OBJECT

public:
    explicit EthnertSetting(QWidget *parent = nullptr);
    ~EthnertSetting() override;

    void ShowChinese();
    void ShowEnglish();

signals:
    void OpenEthernetSignal(QString);
    void OpenEthernetMode(QString);

public slots:
    // Named update() for historical reasons: hands the chosen sensor on to be connected and
    // closes the dialog; it repaints nothing (it hides QWidget::update()).
    void update();
    void fillPortsInfo();
    void ReadEthernetReceiveData();

protected:
    void changeEvent(QEvent *event) override;

private:
    Ui::EthnertSetting *ui;
    QUdpSocket *socket;
    SensorAddressChooser *m_addresses;
};
