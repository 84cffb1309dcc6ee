// The three palettes of tool buttons, cut from the strips, and choosing a tool.

#include "TFormMapEdit.h"

#include "TPageControl.h"
#include "TToolButton.h"

#include <QButtonGroup>
#include <QLabel>

#include <cstdlib>

void TFormMapEdit::BuildPalettes()
{
    const auto build = [this](int page, QWidget *tab, const QLabel *strip) {
        const TPageInfo &info = Pages[page];
        CreatePaletteButtons(QString::fromLatin1(info.Sheet), tab, info.ButtonWidth, info.ButtonHeight,
                             strip->pixmap().toImage(), QRgb(0xFF000000 | info.ButtonKey));
    };
    build(GroundPage, TabSheet1, Image1);
    build(BuildingPage, TabSheet2, Image2);
    build(BoxPage, TabSheet3, Image3);
}

// One button per W-wide piece of the strip, left to right, touching, centred on the page's
// height in whole pixels. Every button built becomes the current tool in turn, so the last
// one built is the current tool once start-up is done.
void TFormMapEdit::CreatePaletteButtons(const QString &prefix, QWidget *page, int W, int H, const QImage &strip,
                                        QRgb key)
{
    const int count = strip.width() / W;
    if (count < 1)
        return;
    // One pressed button per page: a click pops up only the buttons of its own page.
    auto *group = new QButtonGroup(page);
    group->setExclusive(true);
    const int top = std::abs(PageControl1->PageClientHeight() / 2 - H / 2);
    for (int k = 0; k < count; ++k) {
        auto *button = new TToolButton(strip.copy(k * W, 0, W, H), key, page);
        button->setObjectName(prefix + QLatin1Char('_') + QString::number(k + 1));
        button->setGeometry((W + 1) * k, top, W + 1, H + 1);
        group->addButton(button);
        connect(button, &TToolButton::clicked, this, &TFormMapEdit::PaletteButtonClick);
        button->Tag = k + 1;
        button->show();
        FCurrentButton = button;
    }
}

void TFormMapEdit::PaletteButtonClick()
{
    if (auto *button = qobject_cast<TToolButton *>(sender()))
        FCurrentButton = button;
}

// Pick mode: presses only select and show a cell. The pressed look of the palettes stays.
void TFormMapEdit::Button1Click()
{
    FCurrentButton = nullptr;
}
