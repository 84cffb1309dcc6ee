#include "TPageControl.h"

#include <QStyle>
#include <QStyleOptionTabWidgetFrame>

// The same rectangle the tab widget gives its pages once it lays itself out on showing.
int TPageControl::PageClientHeight() const
{
    QStyleOptionTabWidgetFrame option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_TabWidgetTabContents, &option, this).height();
}
