#pragma once

#include <QEvent>
#include <QGuiApplication>
#include <QObject>
#include <QTimer>

#include <xcb/xcb.h>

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
    // Queued, so the window's paint pass has been sent to the display. A round trip then
    // proves the display has drawn it; QGuiApplication::sync() would also handle the events
    // waiting meanwhile, such as a repaint on activation, and count them too.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && FReady())
            QTimer::singleShot(0, this, [] {
                auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
                xcb_connection_t *display = x11->connection();
                std::free(xcb_get_input_focus_reply(display, xcb_get_input_focus(display), nullptr));
                std::_Exit(0);
            });
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> FReady;
};
