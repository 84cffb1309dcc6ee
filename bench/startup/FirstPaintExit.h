#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>

#include <cstdlib>
#include <functional>

/// Ends the process as soon as the watched widget has been painted once `ready` says so and
/// the paint has reached the display: the start-up programs measure the time to a first
/// shown picture, and tearing down would only add noise.
class TFirstPaintExit : public QObject
{
public:
    explicit TFirstPaintExit(std::function<bool()> ready) : FReady(std::move(ready)) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && FReady())
            QTimer::singleShot(0, this, [] {
                QGuiApplication::sync();
                std::_Exit(0);
            });
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> FReady;
};
