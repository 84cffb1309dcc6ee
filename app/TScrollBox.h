#pragma once

#include <QScrollArea>

/// The scroll box around the backdrop. After a resize it shows exactly the scroll bars the
/// new size needs in the very next paint.
class TScrollBox : public QScrollArea
{
    Q_OBJECT

public:
    using QScrollArea::QScrollArea;

protected:
    void resizeEvent(QResizeEvent *event) override;
};
