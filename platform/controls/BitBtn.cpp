#include "BitBtn.h"
#include "Dispatch.h"
#include <QPushButton>

TBitBtn::TBitBtn(TWinControl *AParent) : TWinControl(AParent, new QPushButton)
{
    Button()->setAutoDefault(false);
    QObject::connect(Button(), &QPushButton::clicked, Button(), [this] { DispatchEvent(OnClick, this); });
}

QPushButton *TBitBtn::Button() const
{
    return static_cast<QPushButton *>(Handle());
}

void TBitBtn::Click()
{
    Button()->click();
}

void TBitBtn::CaptionChanged()
{
    Button()->setText(Caption());
    TWinControl::CaptionChanged();
}
