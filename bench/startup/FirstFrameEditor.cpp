// The editor started as its own main does, ending once its first frame has been painted on
// the drawing surface: the time to the first picture a user sees.
#include "FirstPaintExit.h"
#include "TDXDraw.h"
#include "TDXTimer.h"
#include "TFormMapEdit.h"
#include "TMapEditApplication.h"
#include "TQtDialogs.h"

int main(int argc, char **argv)
{
    TQtDialogs dialogs;
    TMapEditApplication application(argc, argv, dialogs);
    TFormMapEdit FormMapEdit(dialogs, TMapEditApplication::arguments());
    bool ticked = false;
    // Connected after the window's own handler, so it runs once the frame is drawn.
    QObject::connect(FormMapEdit.DXTimer, &TDXTimer::Timer, [&ticked] { ticked = true; });
    TFirstPaintExit exit([&ticked] { return ticked; });
    FormMapEdit.DXDraw->installEventFilter(&exit);
    FormMapEdit.showMaximized();
    return TMapEditApplication::exec();
}
