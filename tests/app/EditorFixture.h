#pragma once

#include "MapFile.h"
#include "TDXDraw.h"
#include "TDialogs.h"
#include "TFormMapEdit.h"
#include "TPageControl.h"
#include "TScrollBox.h"
#include "TToolButton.h"

#include <QAction>
#include <QApplication>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

/// Answers the editor's dialogs from the test and records every box it was shown.
class TFakeDialogs : public TDialogs
{
public:
    QString OpenAnswer; ///< empty: the user cancels
    QString SaveAnswer; ///< empty: the user cancels
    int OpenRuns = 0;
    int SaveRuns = 0;
    QString ReplayAnswer; ///< empty: the user cancels
    int ReplayRuns = 0;
    QStringList Informations;
    QStringList Criticals;
    QStringList Questions;
    bool QuestionAnswer = false; ///< Yes when true
    QStringList AboutTitles;
    QStringList AboutTexts;
    std::function<void()> WhileInformationOpen;
    QStringList Reports;
    QStringList ReportDetails;
    std::function<void()> WhileReportOpen;

    QString GetOpenFileName(QWidget *) override
    {
        ++OpenRuns;
        return OpenAnswer;
    }
    QString GetSaveFileName(QWidget *) override
    {
        ++SaveRuns;
        return SaveAnswer;
    }
    QString GetSaveReplayName(QWidget *) override
    {
        ++ReplayRuns;
        return ReplayAnswer;
    }
    void Information(QWidget *, const QString &text) override
    {
        Informations << text;
        if (WhileInformationOpen)
            WhileInformationOpen();
    }
    void Report(QWidget *, const QString &text, const QString &details) override
    {
        Reports << text;
        ReportDetails << details;
        if (WhileReportOpen)
            WhileReportOpen();
    }
    bool Question(QWidget *, const QString &text) override
    {
        Questions << text;
        return QuestionAnswer;
    }
    void Critical(QWidget *, const QString &text) override { Criticals << text; }
    void About(QWidget *, const QString &title, const QString &text) override
    {
        AboutTitles << title;
        AboutTexts << text;
    }
};

/// The real window, shown at its restored size on the offscreen platform.
class EditorTest : public ::testing::Test
{
protected:
    TFakeDialogs Dialogs;
    std::unique_ptr<TFormMapEdit> Form;
    QTemporaryDir MapFolder;

    void SetUp() override
    {
        Form = std::make_unique<TFormMapEdit>(Dialogs, QStringList{QStringLiteral("mapedit")});
        Form->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    }

    template <typename T = QWidget> T *Find(const QString &name) const
    {
        T *found = Form->findChild<T *>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }

    TToolButton *Tool(const QString &name) const { return Find<TToolButton>(name); }

    /// Clicks a palette button with the left button, showing its page first as a user must.
    void ClickTool(const QString &name, Qt::MouseButton button = Qt::LeftButton)
    {
        TToolButton *tool = Tool(name);
        ASSERT_NE(tool, nullptr);
        Form->PageControl1->setCurrentWidget(tool->parentWidget());
        QTest::mouseClick(tool, button);
    }

    void Click(QAbstractButton *button) { QTest::mouseClick(button, Qt::LeftButton); }

    /// Loads `map` as a user does: from a file, through the open command.
    void LoadMap(const TMapDocument &map)
    {
        ASSERT_TRUE(MapFolder.isValid());
        const QString path = MapFolder.filePath(QStringLiteral("loaded.map"));
        WriteFileWithoutLoss(path.toStdString(), BuildMapFile(map).Bytes);
        Dialogs.OpenAnswer = path;
        Form->MLoadMap->trigger();
    }

    /// Delivers a mouse event straight to the drawing surface at `at` of its own pixels,
    /// wherever that is: the positions a held button brings from outside it, and the
    /// fractions that display scaling brings.
    void SendMouse(QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, at, Form->DXDraw->mapTo(Form.get(), at), Form->DXDraw->mapToGlobal(at), button, held,
                          Qt::NoModifier);
        QApplication::sendEvent(Form->DXDraw, &event);
    }

    /// A press and release on the drawing surface.
    void Press(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        SendMouse(QEvent::MouseButtonPress, QPointF(x, y), button, button);
        SendMouse(QEvent::MouseButtonRelease, QPointF(x, y), button, Qt::NoButton);
    }

    /// A move over the drawing surface with no button held, as mouse tracking reports it.
    void Move(int x, int y) { SendMouse(QEvent::MouseMove, QPointF(x, y), Qt::NoButton, Qt::NoButton); }

    /// A point of the drawing surface in the coordinates of the window, for events that go
    /// through the window system and so find their receiver (or its grab) as a user's would.
    QPoint InWindow(int x, int y) const { return Form->DXDraw->mapTo(Form.get(), QPoint(x, y)); }

    QStringList StatusLines() const
    {
        QStringList lines;
        for (int i = 0; i < Form->ListBox1->count(); ++i)
            lines << Form->ListBox1->item(i)->text();
        return lines;
    }

    static QStringList StatusOf(int ground, int object, int canMove, int canDestroy)
    {
        return {QStringLiteral("地表索引 %1 ").arg(ground), QStringLiteral("对象索引 %1 ").arg(object),
                QStringLiteral("能被移动 %1 ").arg(canMove), QStringLiteral("能被摧毁 %1 ").arg(canDestroy)};
    }

    const TMapCell &Cell(int col, int row) const { return Form->Document().FMap[col][row]; }
};
