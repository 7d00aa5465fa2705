#pragma once

// The window program's settings of its own process, made once at the start of main before any
// thread is started and before the application object; the programs that drive the window
// in-process (its soak, its bench) make them too.
//
// - SIGPIPE is ignored: a file saved into a pipe or FIFO whose reader has gone fails with EPIPE,
//   which the save reports in its failure box, instead of ending the window and the work it shows.
//   The command-line program keeps the default, ending with 141 like any filter in a pipeline.
// - Qt's cache of pixmaps is held to 2 MiB (its default is 10 MiB). Every file dialog makes its
//   standard icons anew, and their scaled pixmaps go into that cache under keys of their own that
//   no later dialog asks for again, so that it filled with dead icons over an hour of saves; what
//   the window draws from it (the style's frames and buttons) fits in far less. The window's
//   repaints, zooms and Starts measured the same with either limit (bench/ui/qt).
// - The C library's allocator keeps its own thresholds. A fixed threshold of 256 KiB for blocks
//   with mappings of their own kept the worker threads' arenas from holding the freed buffers of
//   the analysis and the sweep, at a price of 1.2 to 1.4 times their time and of the window's
//   repaints; those buffers are now kept for the next computation (analysis/Workspace.h).
void UseWindowProcessSettings();
