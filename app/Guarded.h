#pragma once

#include "ExceptionBox.h"

class QWidget;
class TDialogs;

/// `handler` of `window` as Qt calls it. What it throws is shown in an error box over the
/// window, at the handler's edge: Qt's GUI libraries are built without exception support, so
/// an exception passing through their frames back to the application object would skip their
/// clean-up. Every handler a window connects goes through here.
template <typename Window, typename... Args>
auto Guarded(TDialogs &dialogs, Window *window, void (Window::*handler)(Args...))
{
    return [&dialogs, window, handler](Args... args) {
        try {
            (window->*handler)(args...);
        } catch (...) {
            ShowCurrentException(dialogs, window);
        }
    };
}
