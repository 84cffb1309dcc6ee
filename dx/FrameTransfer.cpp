#include "FrameTransfer.h"

#include <QByteArray>
#include <QtGlobal>

// Frames reach the display as a few small changed rectangles, up to sixty times a second.
// Through X shared memory, Qt waits for the server to finish reading what it last showed
// before painting there again: a round trip between two threads on every frame in which
// something moves. Sending those few kilobytes down the connection costs less, on both
// sides; the server keeps a copy of the window, so uncovering it sends nothing again.
void SendFramesOverTheConnection()
{
    qputenv("QT_XCB_NO_MITSHM", QByteArrayLiteral("1"));
}
