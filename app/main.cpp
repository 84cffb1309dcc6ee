#include "FileSizeSignal.h"
#include "TFormMapEdit.h"
#include "TMapEditApplication.h"
#include "TQtDialogs.h"

int main(int argc, char **argv)
{
    IgnoreFileSizeSignal();
    TQtDialogs dialogs;
    TMapEditApplication application(argc, argv, dialogs);
    TFormMapEdit FormMapEdit(dialogs, TMapEditApplication::arguments());
    FormMapEdit.showMaximized();
    return TMapEditApplication::exec();
}
