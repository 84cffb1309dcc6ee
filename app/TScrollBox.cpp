#include "TScrollBox.h"

#include <QEvent>

// Qt lays out the scroll bars for a new size before it works out their ranges for it, and
// corrects their visibility only on a queued call, after the next paint: the first picture
// of a maximised window showed the bars of its restored size. Laying them out again once the
// ranges are known puts the right bars in that picture.
void TScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    QEvent relayout(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&relayout);
}
