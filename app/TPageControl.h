#pragma once

#include <QTabWidget>

/// The palette pages' tab control. It can tell its pages' height before it is first shown,
/// which is when the palettes are cut to that height.
class TPageControl : public QTabWidget
{
    Q_OBJECT

public:
    using QTabWidget::QTabWidget;

    /// The height its pages get at its current size, whether or not it has been shown.
    int PageClientHeight() const;
};
