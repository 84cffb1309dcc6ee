#include "TScrollBox.h"

#include <QEvent>

// Qt lays out the scroll bars for a new size before it works out their ranges for it, and
// corrects their visibility only on a queued call, after the next paint: the first picture
// of a maximised window would show the bars of its restored size. Laid out again once the
// ranges are known, the bars in that picture are the right ones.
void TScrollBox::resizeEvent(QResizeEvent *event)
{
    QScrollArea::resizeEvent(event);
    QEvent relayout(QEvent::LayoutRequest);
    QAbstractScrollArea::event(&relayout);
}
