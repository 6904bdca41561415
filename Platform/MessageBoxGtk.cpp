// MessageBoxGtk.cpp - the message box as a GTK dialog (see MessageBoxGtk.h).
#include "Platform/MessageBoxGtk.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "Platform/Dialogs.h"
#include "Platform/PlainWindowLocal.h"

namespace {

// The owner's client area on the screen (where the window manager's frame
// put it), the box's middle placed on its middle and the box kept on the
// owner's monitor. Called on the realized, not yet shown box.
void PlaceOnOwner(GtkWindow* box, GdkWindow* owner) {
  int ownerX = 0, ownerY = 0;
  gdk_window_get_origin(owner, &ownerX, &ownerY);
  const int ownerWidth = gdk_window_get_width(owner), ownerHeight = gdk_window_get_height(owner);
  GtkRequisition size;
  gtk_widget_get_preferred_size(GTK_WIDGET(box), nullptr, &size);
  int x = ownerX + (ownerWidth - size.width) / 2;
  int y = ownerY + (ownerHeight - size.height) / 2;
  GdkRectangle screen;
  gdk_monitor_get_geometry(gdk_display_get_monitor_at_window(gdk_window_get_display(owner), owner), &screen);
  x = std::max(screen.x, std::min(x, screen.x + screen.width - size.width));
  y = std::max(screen.y, std::min(y, screen.y + screen.height - size.height));
  // The place is the box's own client area's, not its frame's.
  gtk_window_set_gravity(box, GDK_GRAVITY_STATIC);
  gtk_window_move(box, x, y);
}

// The box takes the keyboard once it is on the screen (a window manager
// hands it on; without one the box asks the server itself), so that
// Return and Escape answer it.
gboolean OnShown(GtkWidget* box, GdkEvent*, gpointer) {
  gdk_window_focus(gtk_widget_get_window(box), GDK_CURRENT_TIME);
  return FALSE;
}

}  // namespace

int MessageBoxGtkShow(const char* utf8Text, const char* utf8Caption, UINT type, std::uint32_t owner) {
  if (!PlainGtkStart()) return 0;
  const bool yesNo = (type & 0xF) == MB_YESNO;
  GtkMessageType kind = GTK_MESSAGE_INFO;
  if ((type & 0xF0) == MB_ICONERROR) kind = GTK_MESSAGE_ERROR;
  if ((type & 0xF0) == MB_ICONWARNING) kind = GTK_MESSAGE_WARNING;
  GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, kind, yesNo ? GTK_BUTTONS_YES_NO : GTK_BUTTONS_OK,
                                          "%s", utf8Text ? utf8Text : "");
  gtk_window_set_title(GTK_WINDOW(box), utf8Caption ? utf8Caption : "");
  gtk_window_set_keep_above(GTK_WINDOW(box), TRUE);
  gtk_dialog_set_default_response(GTK_DIALOG(box), yesNo ? GTK_RESPONSE_YES : GTK_RESPONSE_OK);
  g_signal_connect(box, "map-event", G_CALLBACK(OnShown), nullptr);

  GdkDisplay* display = gtk_widget_get_display(box);
  GdkWindow* ownerWindow = nullptr;
  if (owner != 0 && GDK_IS_X11_DISPLAY(display)) {
    // Null when the window has gone meanwhile.
    ownerWindow = gdk_x11_window_foreign_new_for_display(display, owner);
  }
  if (ownerWindow) {
    gtk_widget_realize(box);
    gdk_window_set_transient_for(gtk_widget_get_window(box), ownerWindow);
    PlaceOnOwner(GTK_WINDOW(box), ownerWindow);
  } else {
    gtk_window_set_position(GTK_WINDOW(box), GTK_WIN_POS_CENTER);
  }
  const int response = gtk_dialog_run(GTK_DIALOG(box));
  gtk_widget_destroy(box);
  if (ownerWindow) g_object_unref(ownerWindow);
  gdk_display_flush(display);
  PlainGtkPump();  // the box leaves the screen before whatever follows
  if (response == GTK_RESPONSE_YES) return IDYES;
  if (response == GTK_RESPONSE_NO) return IDNO;
  return yesNo ? IDNO : IDOK;
}
