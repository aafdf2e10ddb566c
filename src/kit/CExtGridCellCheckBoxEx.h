#pragma once

#include <QMetaType>

#include <memory>

class CheckCellListener;

// A check-box cell that tells its owner about every click and key it gets,
// so the owner can react to the new state (a dialog's per-variable check
// boxes, for instance).
class CExtGridCellCheckBoxEx
{
public:
    // The notification's number in the program's message table.
    static constexpr int WM_CHECKCELL_CLICKED = 1124;

    CExtGridCellCheckBoxEx() = default;
    virtual ~CExtGridCellCheckBoxEx() = default;

    bool GetChecked() const { return m_checked; }
    void SetChecked(bool checked) { m_checked = checked; }
    bool GetReadOnly() const { return m_readOnly; }
    void SetReadOnly(bool readOnly) { m_readOnly = readOnly; }

    void SetOwner(CheckCellListener* owner);
    // id and code as the notification carries them.
    void SetNotification(int id, int code);

    // Post the notification (when an owner is set), then the plain
    // behaviour: a click or Space toggles unless the cell is read-only.
    void OnClick();
    void OnKey(int key);

    std::unique_ptr<CExtGridCellCheckBoxEx> Clone() const;

    CheckCellListener* m_pNotifyWnd = nullptr;
    int m_nNotifyId = 0;
    int m_nNotifyCode = 0;

private:
    void PostNotification() const;
    void Toggle();

    bool m_checked = false;
    bool m_readOnly = false;
    std::weak_ptr<const void> m_ownerAlive;
};

Q_DECLARE_METATYPE(CExtGridCellCheckBoxEx*)
