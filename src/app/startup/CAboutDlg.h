#pragma once

#include <QDialog>

class QLabel;

// "Sobre Ameldo Windows": picture, version, rights, the maker's three
// addresses and the legal notice.
class CAboutDlg : public QDialog
{
    Q_OBJECT

public:
    explicit CAboutDlg(QWidget* parent = nullptr);

    QLabel* m_webSite = nullptr;
    QLabel* m_support = nullptr;
    QLabel* m_forum = nullptr;
    QLabel* m_notice = nullptr;
};
