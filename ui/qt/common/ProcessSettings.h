#pragma once

// The window program's settings of its own process, made once at the start of main before any
// thread is started; the programs that drive the window in-process (its soak) make them too.
//
// - SIGPIPE is ignored: a file saved into a pipe or FIFO whose reader has gone fails with EPIPE,
//   which the save reports in its failure box, instead of ending the window and the work it shows.
//   The command-line program keeps the default, ending with 141 like any filter in a pipeline.
// - The C library's threshold above which an allocation gets its own mapping is fixed at 256 KiB.
//   glibc raises that threshold by itself up to 32 MiB once a large block is freed; from then on
//   the multi-megabyte buffers of the analysis and the degree sweep, made and freed on worker
//   threads, are carved out of those threads' arenas and stay there after they are freed (an
//   arena gives memory back only from its top). With a window open for hours and about twenty
//   arenas, the resident size grew without bound; with the fixed threshold such buffers go back
//   to the system when freed, and small blocks are served from the arenas as before.
void UseWindowProcessSettings();
