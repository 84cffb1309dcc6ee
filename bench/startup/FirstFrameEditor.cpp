// The editor started as its own main does, ending once its first frame has been painted on
// the drawing surface: the time to the first picture a user sees.
#include "FirstPaintExit.h"
#include "FrameTransfer.h"
#include "TDXDraw.h"
#include "TFormMapEdit.h"
#include "TMapEditApplication.h"
#include "TQtDialogs.h"

int main(int argc, char **argv)
{
    SendFramesOverTheConnection();
    TQtDialogs dialogs;
    TMapEditApplication application(argc, argv, dialogs);
    TFormMapEdit FormMapEdit(dialogs, TMapEditApplication::arguments());
    // Every write to an image renews its cache key: a new key is a frame presented.
    const qint64 blank = FormMapEdit.DXDraw->Presented().cacheKey();
    TFirstPaintExit exit([&] { return FormMapEdit.DXDraw->Presented().cacheKey() != blank; });
    FormMapEdit.DXDraw->installEventFilter(&exit);
    FormMapEdit.showMaximized();
    return TMapEditApplication::exec();
}
