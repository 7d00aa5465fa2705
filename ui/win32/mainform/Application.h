#pragma once

// The application: the common controls and GDI+ started, the one window created (MainForm) and
// shown as the launch asked (showCommand, the nCmdShow of the program's entry), and the message
// loop run until the window is closed. Returns the program's exit status.
int RunApplication(int showCommand);
