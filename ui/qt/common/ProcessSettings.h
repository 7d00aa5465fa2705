#pragma once

// The window program's settings of its own process, made once at the start of main before any
// thread is started and before the application object; the programs that drive the window
// in-process (its soak, its bench) make them too.
//
// - SIGPIPE is ignored: a file saved into a pipe or FIFO whose reader has gone fails with EPIPE,
//   which the save reports in its failure box, instead of ending the window and the work it shows.
//   The command-line program keeps the default, ending with 141 like any filter in a pipeline.
// - Blocks from 256 KiB up get mappings of their own, given back when freed. A block made on a
//   worker thread comes from that thread's arena, and once glibc has raised this threshold by
//   itself (up to 32 MiB, after the first large free) such blocks, freed, stay in the arena's top,
//   which malloc_trim does not reach: the points' text formatted on the workers for a save
//   (1 to 3 MB a piece) left some 3.4 MB in each of 16 arenas after ten minutes, and the window
//   grew by more than 20 MB within its first minute with glibc's own thresholds. The analysis'
//   and the sweep's blocks are kept for the next computation (analysis/Workspace.h), so that they
//   are mapped once; what is still mapped anew each time (the run's elimination copy and curve
//   buffers, Qt's larger pictures) costs a page fault on each new page.
void UseWindowProcessSettings();

// The limits of the toolkit's caches, once the application object exists (it sets its own):
// Qt's cache of pixmaps is held to 2 MiB (its default is 10 MiB). Every file dialog makes its
// standard icons anew, and their scaled pixmaps go into that cache under keys of their own that
// no later dialog asks for again, so that it filled with dead icons over the saves of an hour;
// what the window draws from it (the style's frames and buttons) fits in far less.
void UseWindowCacheLimits();
