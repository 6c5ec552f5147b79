// The Qt peer of a form: a top-level window (or, docked, a child widget) whose outer
// bounds are the model's; the client area is the widget, inside the frame metrics of its
// border style. The close box becomes the model's close message; moving, resizing,
// minimising and restoring by the user go back to the model. Enter presses the window's
// default button.
#pragma once

#include <QWidget>

#include "platform/widgetset/qt/QtControlPeer.h"

namespace halvix {

class TCustomForm;

class TQtFormPeer : public TQtPeer<TFormPeer, QWidget> {
public:
    explicit TQtFormPeer(TControl& model);

    void SetText(const std::string& text) override;
    void SetBorderStyle(TFormBorderStyle style) override;
    void SetWindowState(TWindowState state) override;
    void SetIcon(const TPicture& icon) override;
    void SetModal(bool modal) override;
    void Activate() override;
    void BringToFront() override;

    bool WidgetEvent(QObject* watched, QEvent* event) override;

protected:
    bool ReportsClicks() const override { return true; }
    void ApplyParent(QWidget* parent) override;
    void ApplyBounds(const TBounds& bounds) override;

private:
    TCustomForm& Form() const;
    Qt::WindowFlags WindowFlags() const;
    // Applies a change that Qt takes only while the window is hidden.
    template <class F>
    void WhileHidden(F&& change);
    void ScheduleBoundsReport();
    void ReportBounds();
    bool PressDefaultButton();

    TFormBorderStyle FStyle = bsSizeable;
    TBounds FPushed;
    bool FReportPending = false;
};

} // namespace halvix
