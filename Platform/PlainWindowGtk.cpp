// PlainWindowGtk.cpp - the plain window on GTK 3 (see PlainWindow.h).
//
// A GtkWindow holds a GtkFixed, on which each control's widget sits at its
// place with its size requested. Signal handlers only queue events on the
// window's record; the owner takes them with PlainWindowNextEvent. Texts are
// converted CP1252 <-> UTF-8 here. GTK is started on the first window (or
// message box, Platform/MessageBoxGtk.h).
#include <gtk/gtk.h>
#include <gdk/gdkx.h>

#include <algorithm>
#include <string>

#include "Platform/Cp1252.h"
#include "Platform/DisplayLoss.h"
#include "Platform/PlainWindowLocal.h"
#include "Platform/Time.h"

namespace {

// The value a key-released event carries for Escape, its ASCII code; every other key is left to
// GTK.
constexpr int kEscape = 27;
// Upper bound on both waits here, Settle's wait for layout and PlainGtkCapture's wait for a draw;
// when it runs out they go on with whatever GTK has done by then.
constexpr double kDrawWaitSeconds = 3.0;
// Object-data key on each control's widget, the inner text view or label for edit and sunken-text
// controls, holding the control's index in window->controls for IndexOf.
constexpr const char* kIndexKey = "plain-control";
// Object-data key on a top window: OnDrawn sets it to 1 after a draw, and PlainGtkCapture resets
// it to 0 before it waits.
constexpr const char* kDrawnKey = "plain-drawn";

// The dialogs' compact look (windows with the style class below): the
// theme's paddings would make buttons and lists taller than the rectangles a
// dialog laid out for a small font gives them.
constexpr const char* kCompactClass = "plain-compact";
// Loaded once for the whole screen by PlainGtkStart, but every rule is scoped under the class, so
// it only affects windows given it by PlainGtkUseCompactLook.
constexpr const char* kCompactCss =
    ".plain-compact button { padding: 1px 6px; min-height: 0; min-width: 0; }"
    ".plain-compact combobox button { padding: 0px 4px; }"
    ".plain-compact combobox arrow { min-height: 0; min-width: 12px; }"
    // A change shows at once: the theme's fades would show a list that has
    // just been filled as still disabled for a moment.
    ".plain-compact * { transition: none; }";

}  // namespace

namespace {
// -1 until GTK is first asked for, then whether it started.
int g_gtkStarted = -1;
}  // namespace

// The first call does the work and later calls return the cached answer, so a failed start is not
// tried again and the later calls return false at once.
bool PlainGtkStart() {
  int& started = g_gtkStarted;
  if (started < 0) {
    // The game writes numbers into its files and requests with the C
    // locale's decimal point; GTK would switch the process to the user's
    // locale ("4,820" in German).
    gtk_disable_setlocale();
    // With no arguments, and unlike gtk_init, a missing display makes this return FALSE instead of
    // ending the process.
    started = gtk_init_check(nullptr, nullptr) ? 1 : 0;
    // GTK puts error handlers of its own in Xlib's slots; its connection's
    // protocol errors stay GTK's.
    GdkDisplay* display = started == 1 ? gdk_display_get_default() : nullptr;
    // An X11 display hands its error handling to GTK; no display, a failed start or another
    // backend all take the PlatformWatchDisplayLoss path instead.
    if (display && GDK_IS_X11_DISPLAY(display))
      PlatformLeaveDisplayErrorsToGtk(GDK_DISPLAY_XDISPLAY(display));
    else
      PlatformWatchDisplayLoss();
    if (started == 1) {
      GtkCssProvider* css = gtk_css_provider_new();
      gtk_css_provider_load_from_data(css, kCompactCss, -1, nullptr);
      // The screen's style keeps its own reference to the provider, so dropping ours below leaves
      // the rules in force for the life of the process.
      gtk_style_context_add_provider_for_screen(gdk_screen_get_default(), GTK_STYLE_PROVIDER(css),
                                                GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
      g_object_unref(css);
    }
  }
  return started == 1;
}

// True only when GTK has started and the id belongs to one of this process's toplevels; toplevels
// not yet realized have no GdkWindow and are passed over, and the loop stops at the first match.
bool PlainGtkHoldsXWindow(unsigned long xWindow) {
  if (g_gtkStarted != 1 || xWindow == 0) return false;
  GList* windows = gtk_window_list_toplevels();
  bool holds = false;
  for (GList* at = windows; at && !holds; at = at->next) {
    GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(at->data));
    holds = shown && GDK_IS_X11_WINDOW(shown) && gdk_x11_window_get_xid(shown) == xWindow;
  }
  // Frees only the list; its widgets stay alive.
  g_list_free(windows);
  return holds;
}

namespace {

// No range check: index must already be a valid position in window->controls.
PlainControl& ControlAt(PlainWindow* window, int index) { return window->controls[static_cast<std::size_t>(index)]; }
const PlainControl& ControlAt(const PlainWindow* window, int index) {
  return window->controls[static_cast<std::size_t>(index)];
}

// Runs fn with the window's own signal handlers on the widget blocked, so
// that what the program sets is not reported as the user's doing.
template <typename Fn>
void Quietly(PlainWindow* window, GtkWidget* widget, Fn fn) {
  // Matches every handler connected with this window as its data, which is how the clicked and
  // changed handlers were connected. The draw handler is connected with null data and so keeps
  // running.
  g_signal_handlers_block_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, window);
  fn();
  g_signal_handlers_unblock_matched(widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, window);
}

// Reads back the index PlainGtkAddControl stored on the widget.
int IndexOf(GtkWidget* widget) { return GPOINTER_TO_INT(g_object_get_data(G_OBJECT(widget), kIndexKey)); }

// Events wait in order of arrival until the owner drains them; nothing here limits how many pile
// up.
void Queue(PlainWindow* window, int kind, int control, int value) {
  window->events.push_back({kind, control, value});
}

// ---- Signal handlers --------------------------------------------------------------------

void OnClicked(GtkWidget* widget, gpointer data) {
  // Also fires on a radio button when the program marks it, which is why PlainGtkShowChecked runs
  // under Quietly.
  Queue(static_cast<PlainWindow*>(data), kPlainEventClicked, IndexOf(widget), 0);
}

void OnChanged(GtkComboBox* combo, gpointer data) {
  // The value is the active entry's position, or -1 when no entry is active, as after the list has
  // been emptied.
  Queue(static_cast<PlainWindow*>(data), kPlainEventSelectionChanged, IndexOf(GTK_WIDGET(combo)),
        gtk_combo_box_get_active(combo));
}

gboolean OnKeyReleased(GtkWidget*, GdkEventKey* key, gpointer data) {
  // Other keys return FALSE so GTK still handles them, for example Return activating the default
  // button.
  if (key->keyval != GDK_KEY_Escape) return FALSE;
  // Control -1 stands for the window itself, not one of its controls.
  Queue(static_cast<PlainWindow*>(data), kPlainEventKeyReleased, -1, kEscape);
  return TRUE;
}

gboolean OnDelete(GtkWidget*, GdkEvent*, gpointer data) {
  // Returning TRUE stops GTK's default handling, which would destroy the window.
  Queue(static_cast<PlainWindow*>(data), kPlainEventCloseAsked, -1, 0);
  return TRUE;  // the owner decides; the window stays until it is destroyed
}

// Connected after the default handler, so the flag is set only once the window has been drawn;
// returning FALSE leaves the draw to any other handler.
gboolean OnDrawn(GtkWidget* widget, cairo_t*, gpointer) {
  g_object_set_data(G_OBJECT(widget), kDrawnKey, GINT_TO_POINTER(1));
  return FALSE;
}

// The label inside a button or frame, or the widget itself when it is one.
GtkLabel* LabelOf(GtkWidget* widget) {
  // A button's or radio's label is its bin child and a frame's is its label widget; combos, images
  // and text views give null, so text and alignment changes skip them.
  if (GTK_IS_LABEL(widget)) return GTK_LABEL(widget);
  if (GTK_IS_FRAME(widget)) {
    GtkWidget* label = gtk_frame_get_label_widget(GTK_FRAME(widget));
    return label && GTK_IS_LABEL(label) ? GTK_LABEL(label) : nullptr;
  }
  if (GTK_IS_BIN(widget)) {
    GtkWidget* child = gtk_bin_get_child(GTK_BIN(widget));
    return child && GTK_IS_LABEL(child) ? GTK_LABEL(child) : nullptr;
  }
  return nullptr;
}

// Builds every kind except edit and sunken text, which PlainGtkAddControl builds itself; an
// unknown kind gives null and makes PlainGtkAddControl fail. Handlers take the window as data so
// Quietly and PlainGtkDestroy can find them.
GtkWidget* MakeWidget(PlainWindow* window, PlainControl& control, const std::string& text) {
  switch (control.kind) {
    case kPlainGroupBox:
      return gtk_frame_new(text.c_str());
    case kPlainStaticText: {
      GtkWidget* label = gtk_label_new(text.c_str());
      // Left-aligned and centred vertically, with a long text cut at the end instead of pushing
      // its size past the requested rectangle.
      gtk_label_set_xalign(GTK_LABEL(label), 0.0f);
      gtk_label_set_yalign(GTK_LABEL(label), 0.5f);
      gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
      return label;
    }
    case kPlainPushButton: {
      GtkWidget* button = gtk_button_new_with_label(text.c_str());
      g_signal_connect(button, "clicked", G_CALLBACK(OnClicked), window);
      return button;
    }
    case kPlainRadioButton: {
      // The owner keeps the marks of its groups, so each button is in a GTK
      // group of its own with a hidden partner: a radio button alone could
      // not be unmarked, but marking the partner unmarks it.
      GtkWidget* partner = gtk_radio_button_new(nullptr);
      // The partner is never put in a container, so this takes ownership of it; PlainGtkDestroy
      // destroys and releases it.
      g_object_ref_sink(partner);
      control.partner = partner;
      // The partner, first in the group, stays marked, so the visible button starts unmarked.
      GtkWidget* radio = gtk_radio_button_new_with_label_from_widget(GTK_RADIO_BUTTON(partner), text.c_str());
      g_signal_connect(radio, "clicked", G_CALLBACK(OnClicked), window);
      return radio;
    }
    case kPlainDropDown: {
      GtkWidget* combo = gtk_combo_box_text_new();
      // A long entry is cut with "..." rather than widening the list over
      // its neighbours.
      GList* cells = gtk_cell_layout_get_cells(GTK_CELL_LAYOUT(combo));
      for (GList* cell = cells; cell; cell = cell->next) {
        if (GTK_IS_CELL_RENDERER_TEXT(cell->data)) g_object_set(cell->data, "ellipsize", PANGO_ELLIPSIZE_END, nullptr);
      }
      g_list_free(cells);
      g_signal_connect(combo, "changed", G_CALLBACK(OnChanged), window);
      return combo;
    }
    case kPlainPicture:
      // Stays empty until PlainGtkShowPicture fills it.
      return gtk_image_new();
    default:
      return nullptr;
  }
}

}  // namespace

// A negative x or y centres the window. The colour becomes a CSS rule on this window's own style
// context, matched by its name; for example 255, 0, 0 gives "#plain-window { background-color:
// rgb(255,0,0); }", since each byte is printed as a number.
bool PlainGtkCreate(PlainWindow* window, const char* title, int x, int y, std::uint8_t red, std::uint8_t green,
                    std::uint8_t blue) {
  if (!PlainGtkStart()) return false;
  GtkWidget* top = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_title(GTK_WINDOW(top), Cp1252ToUtf8(title).c_str());
  gtk_window_set_default_size(GTK_WINDOW(top), window->width, window->height);
  if (x < 0 || y < 0) {
    // Kept centred: a dialog is laid out once more at its final size.
    gtk_window_set_position(GTK_WINDOW(top), GTK_WIN_POS_CENTER_ALWAYS);
  } else {
    gtk_window_move(GTK_WINDOW(top), x, y);
  }
  gtk_widget_set_name(top, "plain-window");
  GtkCssProvider* css = gtk_css_provider_new();
  const std::string rule = "#plain-window { background-color: rgb(" + std::to_string(red) + "," +
                           std::to_string(green) + "," + std::to_string(blue) + "); }";
  gtk_css_provider_load_from_data(css, rule.c_str(), -1, nullptr);
  gtk_style_context_add_provider(gtk_widget_get_style_context(top), GTK_STYLE_PROVIDER(css),
                                 GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
  g_object_unref(css);
  GtkWidget* fixed = gtk_fixed_new();
  // The content asks for the record's size, so the window cannot be made smaller than that.
  gtk_widget_set_size_request(fixed, window->width, window->height);
  gtk_container_add(GTK_CONTAINER(top), fixed);
  g_signal_connect(top, "key-release-event", G_CALLBACK(OnKeyReleased), window);
  g_signal_connect(top, "delete-event", G_CALLBACK(OnDelete), window);
  // Connected with null data so that neither Quietly nor PlainGtkDestroy, which both match on the
  // window, touch it.
  g_signal_connect_after(top, "draw", G_CALLBACK(OnDrawn), nullptr);
  if (window->shown) {
    // A hidden window still shows its content box, so later gtk_widget_show on the top alone, as
    // in PlainGtkShow, brings up everything placed on it.
    gtk_widget_show_all(top);
  } else {
    gtk_widget_show(fixed);
  }
  window->gtkWindow = top;
  window->gtkFixed = fixed;
  // Lets GTK process the new window now, so it is on the screen when this returns.
  PlainGtkPump();
  return true;
}

void PlainGtkDestroy(PlainWindow* window) {
  if (!window->gtkWindow) return;
  // Handlers must not queue onto a record that is about to go.
  g_signal_handlers_disconnect_matched(window->gtkWindow, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, window);
  // Only control.widget carries handlers; the outer scrolled window or frame of an edit or
  // sunken-text control has none.
  for (PlainControl& control : window->controls) {
    if (control.widget) {
      g_signal_handlers_disconnect_matched(control.widget, G_SIGNAL_MATCH_DATA, 0, 0, nullptr, nullptr, window);
    }
    if (control.partner) {
      // The partner is outside the window's widget tree, so destroying the top below would not
      // reach it.
      gtk_widget_destroy(control.partner);
      g_object_unref(control.partner);
      control.partner = nullptr;
    }
  }
  gtk_widget_destroy(window->gtkWindow);
  window->gtkWindow = nullptr;
  window->gtkFixed = nullptr;
  // Lets the window leave the screen before the caller goes on.
  PlainGtkPump();
}

// The control's kind and text must already be in the record at index; the record ends up with
// widget, the one that takes text, marks and signals, and placed, the one the fixed holds and
// sizes.
bool PlainGtkAddControl(PlainWindow* window, int index, int x, int y, int width, int height) {
  PlainControl& control = window->controls[static_cast<std::size_t>(index)];
  const std::string text = Cp1252ToUtf8(control.text.c_str());
  GtkWidget* placed;
  if (control.kind == kPlainEdit) {
    GtkWidget* view = gtk_text_view_new();
    gtk_text_view_set_wrap_mode(GTK_TEXT_VIEW(view), GTK_WRAP_NONE);
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(view)), text.c_str(), -1);
    placed = gtk_scrolled_window_new(nullptr, nullptr);
    // An edit is an unwrapped text view inside a scrolled window whose bars are always shown.
    gtk_scrolled_window_set_policy(GTK_SCROLLED_WINDOW(placed), GTK_POLICY_ALWAYS, GTK_POLICY_ALWAYS);
    gtk_scrolled_window_set_shadow_type(GTK_SCROLLED_WINDOW(placed), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(placed), view);
    control.widget = view;
  } else if (control.kind == kPlainSunkenText) {
    GtkWidget* label = gtk_label_new(text.c_str());
    gtk_label_set_ellipsize(GTK_LABEL(label), PANGO_ELLIPSIZE_END);
    placed = gtk_frame_new(nullptr);
    gtk_frame_set_shadow_type(GTK_FRAME(placed), GTK_SHADOW_IN);
    gtk_container_add(GTK_CONTAINER(placed), label);
    control.widget = label;
  } else {
    placed = MakeWidget(window, control, text);
    if (!placed) return false;
    control.widget = placed;
  }
  control.placed = placed;
  g_object_set_data(G_OBJECT(control.widget), kIndexKey, GINT_TO_POINTER(index));
  // A zero or negative size becomes 1, so it never reaches GTK as -1, which would mean no request
  // at all.
  gtk_widget_set_size_request(placed, std::max(width, 1), std::max(height, 1));
  gtk_fixed_put(GTK_FIXED(window->gtkFixed), placed, x, y);
  // Shows the child too, as for the text view inside its scrolled window; on a hidden window it
  // appears once the window is shown.
  gtk_widget_show_all(placed);
  PlainGtkPump();
  return true;
}

// Edits replace their buffer, group boxes take a new label and then get their alignment again, and
// other kinds go through LabelOf; drop-downs and pictures get nothing.
void PlainGtkShowText(PlainWindow* window, int index) {
  PlainControl& control = window->controls[static_cast<std::size_t>(index)];
  const std::string text = Cp1252ToUtf8(control.text.c_str());
  GtkWidget* widget = control.widget;
  if (control.kind == kPlainEdit) {
    gtk_text_buffer_set_text(gtk_text_view_get_buffer(GTK_TEXT_VIEW(widget)), text.c_str(), -1);
  } else if (control.kind == kPlainGroupBox) {
    gtk_frame_set_label(GTK_FRAME(widget), text.c_str());
    PlainGtkShowAlignment(window, index);
  } else if (GtkLabel* label = LabelOf(widget)) {
    gtk_label_set_text(label, text.c_str());
  }
  PlainGtkPump();
}

// Only an edit is read from its widget, since the user can type there; every other kind returns
// the record's text as it is. The buffer's UTF-8 is converted back to CP1252.
std::string PlainGtkReadText(const PlainWindow* window, int index) {
  const PlainControl& control = window->controls[static_cast<std::size_t>(index)];
  if (control.kind == kPlainEdit) {
    GtkTextBuffer* buffer = gtk_text_view_get_buffer(GTK_TEXT_VIEW(control.widget));
    GtkTextIter start, end;
    gtk_text_buffer_get_bounds(buffer, &start, &end);
    gchar* text = gtk_text_buffer_get_text(buffer, &start, &end, FALSE);
    std::string converted = Utf8ToCp1252(text);
    g_free(text);
    return converted;
  }
  return control.text;
}

void PlainGtkShowAlignment(PlainWindow* window, int index) {
  const PlainControl& control = window->controls[static_cast<std::size_t>(index)];
  // Alignment 1 centres and 2 aligns right; any other value is left. For example 2 gives an x
  // alignment of 1.0 and right justification.
  const float x = control.alignment == 1 ? 0.5f : control.alignment == 2 ? 1.0f : 0.0f;
  const GtkJustification justify = control.alignment == 1   ? GTK_JUSTIFY_CENTER
                                   : control.alignment == 2 ? GTK_JUSTIFY_RIGHT
                                                            : GTK_JUSTIFY_LEFT;
  if (control.kind == kPlainEdit) {
    gtk_text_view_set_justification(GTK_TEXT_VIEW(control.widget), justify);
  } else if (control.kind == kPlainGroupBox) {
    gtk_frame_set_label_align(GTK_FRAME(control.widget), x, 0.5f);
  } else if (GtkLabel* label = LabelOf(control.widget)) {
    gtk_label_set_xalign(label, x);
    gtk_label_set_justify(label, justify);
  }
  PlainGtkPump();
}

void PlainGtkShowChecked(PlainWindow* window, int index) {
  const PlainControl& control = window->controls[static_cast<std::size_t>(index)];
  Quietly(window, control.widget, [&] {
    // A radio that is not checked has its hidden partner marked, which unmarks it because both
    // share one group. Handlers are blocked because marking emits clicked, which OnClicked would
    // queue.
    GtkWidget* marked = control.checked || !control.partner ? control.widget : control.partner;
    gtk_toggle_button_set_active(GTK_TOGGLE_BUTTON(marked), TRUE);
  });
}

void PlainGtkAddItem(PlainWindow* window, int index, const char* text) {
  const PlainControl& control = window->controls[static_cast<std::size_t>(index)];
  Quietly(window, control.widget, [&] {
    // The entry is converted from CP1252 and added at the end.
    gtk_combo_box_text_append_text(GTK_COMBO_BOX_TEXT(control.widget), Cp1252ToUtf8(text).c_str());
  });
}

int PlainGtkReadSelection(const PlainWindow* window, int index) {
  // -1 when no entry is active.
  return gtk_combo_box_get_active(GTK_COMBO_BOX(window->controls[static_cast<std::size_t>(index)].widget));
}

// Not quiet: the click goes through the clicked signal, so OnClicked queues it just as a user's
// click would. Widgets that are not buttons are ignored.
void PlainGtkClick(PlainWindow* window, int index) {
  GtkWidget* widget = window->controls[static_cast<std::size_t>(index)].widget;
  if (GTK_IS_BUTTON(widget)) gtk_button_clicked(GTK_BUTTON(widget));
  PlainGtkPump();
}

// Not quiet, unlike PlainGtkShowSelection, so OnChanged reports the choice as a user's; a widget
// that is not a combo box is ignored.
void PlainGtkSelect(PlainWindow* window, int index, int item) {
  GtkWidget* widget = window->controls[static_cast<std::size_t>(index)].widget;
  if (GTK_IS_COMBO_BOX(widget)) gtk_combo_box_set_active(GTK_COMBO_BOX(widget), item);
  PlainGtkPump();
}

void PlainGtkSetTitle(PlainWindow* window, const char* title) {
  if (window->gtkWindow) gtk_window_set_title(GTK_WINDOW(window->gtkWindow), Cp1252ToUtf8(title).c_str());
}

void PlainGtkUseCompactLook(PlainWindow* window) {
  // Turns on the compact rules loaded by PlainGtkStart for this window and everything under it.
  if (window->gtkWindow) gtk_style_context_add_class(gtk_widget_get_style_context(window->gtkWindow), kCompactClass);
}

// True when GTK has laid the window out as the record asks: the content at
// its size and every shown control at its place.
static bool LaidOut(const PlainWindow* window) {
  // Compares the content's allocated size with the record's size, then each visible, placed
  // control's allocated origin with its x and y; the controls' sizes are not compared.
  if (gtk_widget_get_allocated_width(window->gtkFixed) != window->width ||
      gtk_widget_get_allocated_height(window->gtkFixed) != window->height) {
    return false;
  }
  for (const PlainControl& control : window->controls) {
    if (!control.visible || !control.placed) continue;
    GtkAllocation at;
    gtk_widget_get_allocation(control.placed, &at);
    if (at.x != control.x || at.y != control.y) return false;
  }
  return true;
}

// Lets GTK lay the window out after a change of size or places (bounded).
// A hidden window is laid out when it is shown.
static void Settle(PlainWindow* window) {
  // Returns at once for a hidden window.
  if (!window->shown) return;
  const double until = PlatformTimeNow() + kDrawWaitSeconds;
  PlainGtkPump();
  // Polls every 2 ms until the layout matches or kDrawWaitSeconds have passed, then returns either
  // way.
  while (!LaidOut(window) && PlatformTimeNow() < until) {
    g_usleep(2000);
    PlainGtkPump();
  }
}

void PlainGtkShow(PlainWindow* window) {
  // Shows only the top; its content and controls were shown when they were made.
  gtk_widget_show(window->gtkWindow);
  Settle(window);
}

void PlainGtkResize(PlainWindow* window) {
  // The content's request changes as well, because the window cannot shrink below what its content
  // asks.
  gtk_widget_set_size_request(window->gtkFixed, window->width, window->height);
  gtk_window_resize(GTK_WINDOW(window->gtkWindow), window->width, window->height);
  Settle(window);
}

void PlainGtkShowSelection(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  // Quiet, unlike PlainGtkSelect: the record's selection is shown without being reported back, and
  // -1 leaves no entry active.
  Quietly(window, control.widget,
          [&] { gtk_combo_box_set_active(GTK_COMBO_BOX(control.widget), control.selection); });
}

void PlainGtkClearItems(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  // Quiet, because emptying the list can change the active entry, which OnChanged would report.
  Quietly(window, control.widget, [&] { gtk_combo_box_text_remove_all(GTK_COMBO_BOX_TEXT(control.widget)); });
}

void PlainGtkShowEnabled(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  // Set on the outer widget so a frame or scrolled window follows together with its child.
  gtk_widget_set_sensitive(control.placed, control.enabled);
}

void PlainGtkShowVisible(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  gtk_widget_set_visible(control.placed, control.visible);
}

void PlainGtkShowDefault(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  // A widget must be allowed to be the default before it can become it; Return then activates it,
  // and it takes the focus too.
  gtk_widget_set_can_default(control.widget, TRUE);
  gtk_window_set_default(GTK_WINDOW(window->gtkWindow), control.widget);
  gtk_widget_grab_focus(control.widget);
}

void PlainGtkShowPicture(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  if (control.picture.empty()) {
    gtk_image_clear(GTK_IMAGE(control.widget));
    return;
  }
  // Pixels are read as 0xAARRGGBB words in rows of pictureWidth, so picture must hold at least
  // pictureWidth times pictureHeight words; a null pixbuf, as for an invalid size, keeps the old
  // image.
  GdkPixbuf* pixels = gdk_pixbuf_new(GDK_COLORSPACE_RGB, TRUE, 8, control.pictureWidth, control.pictureHeight);
  if (!pixels) return;
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  guchar* data = gdk_pixbuf_get_pixels(pixels);
  for (int row = 0; row < control.pictureHeight; ++row) {
    for (int column = 0; column < control.pictureWidth; ++column) {
      const std::uint32_t word =
          control.picture[static_cast<std::size_t>(row) * control.pictureWidth + static_cast<std::size_t>(column)];
      guchar* out = data + row * stride + column * 4;
      // For example 0x80FF0000 becomes red 255, green 0, blue 0 and alpha 128.
      out[0] = static_cast<guchar>(word >> 16);
      out[1] = static_cast<guchar>(word >> 8);
      out[2] = static_cast<guchar>(word);
      out[3] = static_cast<guchar>(word >> 24);
    }
  }
  // Scaled to the control's own size, at least 1 by 1, so the image fills its rectangle whatever
  // the picture's size.
  GdkPixbuf* scaled = gdk_pixbuf_scale_simple(pixels, std::max(control.width, 1), std::max(control.height, 1),
                                              GDK_INTERP_BILINEAR);
  g_object_unref(pixels);
  if (!scaled) return;
  gtk_image_set_from_pixbuf(GTK_IMAGE(control.widget), scaled);
  g_object_unref(scaled);
  PlainGtkPump();
}

void PlainGtkPictureSize(const PlainWindow* window, int index, int* width, int* height) {
  const PlainControl& control = ControlAt(window, index);
  *width = *height = 0;
  // Gives 0 by 0 unless a pixbuf is shown; otherwise the scaled size, which is the control's size
  // at the last PlainGtkShowPicture, not the picture's own.
  if (gtk_image_get_storage_type(GTK_IMAGE(control.widget)) != GTK_IMAGE_PIXBUF) return;
  GdkPixbuf* shown = gtk_image_get_pixbuf(GTK_IMAGE(control.widget));
  if (!shown) return;
  *width = gdk_pixbuf_get_width(shown);
  *height = gdk_pixbuf_get_height(shown);
}

void PlainGtkPlace(PlainWindow* window, int index) {
  const PlainControl& control = ControlAt(window, index);
  gtk_widget_set_size_request(control.placed, std::max(control.width, 1), std::max(control.height, 1));
  // Does not wait for layout; PlainGtkPlacement and Settle do that. A picture is drawn again
  // because PlainGtkShowPicture scales it to the control's new size.
  gtk_fixed_move(GTK_FIXED(window->gtkFixed), control.placed, control.x, control.y);
  if (control.kind == kPlainPicture) PlainGtkShowPicture(window, index);
  PlainGtkPump();
}

void PlainGtkMinimumSize(const PlainWindow* window, int index, int* width, int* height) {
  const PlainControl& control = ControlAt(window, index);
  GtkWidget* placed = control.placed;
  int askedWidth = -1, askedHeight = -1;
  // The request is taken off while measuring, because a widget's preferred size is never less than
  // its request, and it is put back afterwards.
  gtk_widget_get_size_request(placed, &askedWidth, &askedHeight);
  gtk_widget_set_size_request(placed, -1, -1);
  int minimum = 0, natural = 0;
  gtk_widget_get_preferred_width(placed, &minimum, &natural);
  // Texts are measured whole (a label could be cut to "..."); lists and
  // boxes by their least size.
  const bool wholeText = control.kind == kPlainStaticText || control.kind == kPlainPushButton ||
                         control.kind == kPlainRadioButton || control.kind == kPlainSunkenText;
  *width = wholeText ? natural : minimum;
  // The height is the least one at the chosen width, so a text that wraps at that width is
  // measured at its wrapped height.
  gtk_widget_get_preferred_height_for_width(placed, *width, &minimum, &natural);
  *height = minimum;
  gtk_widget_set_size_request(placed, askedWidth, askedHeight);
}

void PlainGtkPlacement(const PlainWindow* window, int index, int* x, int* y, int* width, int* height) {
  const PlainControl& control = ControlAt(window, index);
  GtkAllocation allocation;
  // Waits for layout first so the allocation reflects the latest place and size, the same
  // coordinates LaidOut compares with the control's x and y. The cast is needed because Settle
  // runs the main loop.
  Settle(const_cast<PlainWindow*>(window));
  gtk_widget_get_allocation(control.placed, &allocation);
  *x = allocation.x;
  *y = allocation.y;
  *width = allocation.width;
  *height = allocation.height;
}

// Runs the default main context without blocking, stopping as soon as nothing is pending or after
// 200 iterations; callers use it so their changes take effect without a main loop of their own.
void PlainGtkPump() {
  // Bounded: a busy window system never keeps the caller here.
  for (int i = 0; i < 200 && g_main_context_iteration(nullptr, FALSE); ++i) {
  }
}

bool PlainGtkCapture(PlainWindow* window, int* width, int* height, std::vector<std::uint8_t>* rgb) {
  GtkWidget* top = window->gtkWindow;
  if (!top) return false;
  // Asks for a fresh draw and clears the flag, then polls every 5 ms, up to kDrawWaitSeconds, for
  // OnDrawn to set it.
  gtk_widget_queue_draw(top);
  g_object_set_data(G_OBJECT(top), kDrawnKey, GINT_TO_POINTER(0));
  const double until = PlatformTimeNow() + kDrawWaitSeconds;
  while (!g_object_get_data(G_OBJECT(top), kDrawnKey) && PlatformTimeNow() < until) {
    PlainGtkPump();
    g_usleep(5000);
  }
  // Waits until the server has handled the drawing before the pixels are read back.
  gdk_display_sync(gtk_widget_get_display(top));
  GdkWindow* surface = gtk_widget_get_window(top);
  // Fails when there is no window or no GdkWindow, as before it is realized, or when the read-back
  // fails.
  if (!surface) return false;
  const int w = gdk_window_get_width(surface), h = gdk_window_get_height(surface);
  GdkPixbuf* pixels = gdk_pixbuf_get_from_window(surface, 0, 0, w, h);
  if (!pixels) return false;
  const int channels = gdk_pixbuf_get_n_channels(pixels);
  const int stride = gdk_pixbuf_get_rowstride(pixels);
  const guchar* data = gdk_pixbuf_get_pixels(pixels);
  // The output is packed RGB, three bytes per pixel in rows of w with no padding; source rows are
  // stepped by rowstride and any alpha byte is dropped.
  rgb->assign(static_cast<std::size_t>(w) * h * 3, 0);
  for (int row = 0; row < h; ++row) {
    for (int column = 0; column < w; ++column) {
      const guchar* pixel = data + row * stride + column * channels;
      std::uint8_t* out = rgb->data() + (static_cast<std::size_t>(row) * w + column) * 3;
      out[0] = pixel[0];
      out[1] = pixel[1];
      out[2] = pixel[2];
    }
  }
  g_object_unref(pixels);
  *width = w;
  *height = h;
  return true;
}
