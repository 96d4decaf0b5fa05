#pragma once

#include "model/records.h"

#include <QDialog>

class QUdpSocket;
class SensorAddressChooser;

namespace Ui {
class Create;
}

// The start-up dialog every run begins with: a new project of a chosen range, a project file,
// a connection to a sensor, or quit. Application-modal, without a close button, so only its
// own buttons end it. Created once by the main window, without a parent.
class Create : public QDialog
{
    Q_OBJECT

public:
    explicit Create(QWidget *parent = nullptr);
    ~Create() override;

signals:
    void QuitSignal();
    void OpenProjectSignal();
    void CreateSignal(DEVICETYPE *);
    void CreateInterface(int);
    void OpenSerialSignal(QString);
    void OpenEthernetSignal(QString);
    void OpenEthernetMode(QString);

public slots:
    void LanguageDisplayChinese();
    void LanguageDisplayEnglish();
    // Japanese has no translation yet; nothing calls this.
    void LanguageDisplayJapanese();
    void QuitButton();
    void CreateNewProject();
    void OpenProjectFile();
    void ConnectToLaserSensor();
    void UpdateSerialPortSetting();
    void UpdateEthernetSetting();
    void ReadEthernetReceiveData();

    // Escape does not end the dialog: only its own buttons do.
    void reject() override { }

protected:
    void changeEvent(QEvent *event) override;
    // Refused unless "Quit" closes it; a window manager may offer a close button anyway.
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    // Hands the keyboard back to the program's main window.
    void hideEvent(QHideEvent *event) override;

private:
    Ui::Create *ui;
    void enableConnect();
    // A search that could not be sent is told at once while the dialog shows, else when it
    // first shows.
    // By value: it is handed the pending text, which it clears.
    void reportSearchError(QString error);

    QUdpSocket *socket;
    SensorAddressChooser *m_addresses;
    DEVICETYPE chosenType = LASER_05;
    bool m_quitting = false;
    QString m_pendingSearchError;
};
