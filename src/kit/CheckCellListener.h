#pragma once

#include <memory>

// Receives the notification a check cell posts on every click and key
// (the message the program calls WM_CHECKCELL_CLICKED). The cell reads the
// listener's liveness, so a listener destroyed before the notification
// arrives gets nothing.
class CheckCellListener
{
public:
    CheckCellListener() = default;
    CheckCellListener(const CheckCellListener&) = delete;
    CheckCellListener& operator=(const CheckCellListener&) = delete;
    virtual ~CheckCellListener() = default;

    // code and id as set with SetNotification; the cell's state is already
    // the new one.
    virtual void OnCheckCellClicked(int code, int id) = 0;

    std::weak_ptr<const void> Liveness() const { return m_alive; }

private:
    std::shared_ptr<const void> m_alive = std::make_shared<char>(0);
};
