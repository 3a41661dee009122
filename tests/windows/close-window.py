#!/usr/bin/python3
"""Asks an X window to close, as a window manager's close button does: sends
it the WM_DELETE_WINDOW message of the WM_PROTOCOLS it takes part in.
  tests/windows/close-window.py WINDOW   (WINDOW: the id, as xdotool gives it)"""
import sys

from Xlib import X, display, protocol

screen = display.Display()
window = screen.create_resource_object('window', int(sys.argv[1], 0))
protocols = screen.intern_atom('WM_PROTOCOLS')
delete_window = screen.intern_atom('WM_DELETE_WINDOW')
if delete_window not in (window.get_wm_protocols() or []):
    sys.exit(f'close-window.py: window {sys.argv[1]} takes no WM_DELETE_WINDOW')
message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                       data=(32, [delete_window, X.CurrentTime, 0, 0, 0]))
window.send_event(message, event_mask=X.NoEventMask)
screen.flush()
