#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

/// Frame ticks for the drawing surface, paced to the display's refresh rate rather than
/// spinning, and a count of ticks per second.
class TDXTimer : public QObject
{
    Q_OBJECT

public:
    /// Milliseconds from a monotonic clock; replaceable so tests need no sleeps.
    using TClock = std::function<std::int64_t()>;

    explicit TDXTimer(QObject *parent = nullptr);

    void SetClock(TClock clock);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    /// Minimum milliseconds between ticks; 0: as often as the display refreshes.
    int Interval() const;
    void SetInterval(int milliseconds);
    /// Tick only while this application is the active one.
    bool ActiveOnly() const;
    void SetActiveOnly(bool activeOnly);

    /// Ticks per second over the last closed counting window of at least 1000 ms, rounded
    /// half to even; 0 until the first window closes.
    int FrameRate() const;

signals:
    void Timer(int lagCount);
};
