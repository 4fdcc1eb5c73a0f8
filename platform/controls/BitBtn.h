#pragma once
// A classic push button: caption centred, focus outline, greyed engraved
// caption while disabled.
#include "platform/controls/WinControl.h"

class QPushButton;

class TBitBtn : public TWinControl {
public:
    explicit TBitBtn(TWinControl *AParent);

    TNotifyEvent OnClick;
    // Clicks the button as the student would.
    void Click();

protected:
    void CaptionChanged() override;

private:
    QPushButton *Button() const;
};
