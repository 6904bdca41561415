// BenchStop.h - how the side-by-side benchmark ends when it is stopped:
// SIGTERM, Ctrl+C (SIGINT to its process group) or its terminal's SIGHUP
// end every process it started (the X server, either program, heaptrack),
// remove its work folder (unless it was asked to keep it) and exit with
// 128 + the signal's number. The bench's own handlers stand in the
// signals' slots before SDL starts inside it (the player data's settings
// ask SDL for the screen's work area): SDL puts its handler, which turns
// SIGTERM and SIGINT into a quit event, only into a slot that holds none.
//
// Use: BenchStopOnSignals first in main, before anything starts SDL;
// BenchHoldIfStopping before every start of a process;
// BenchWatchDisplayLoss after each call that may start SDL's video (which
// puts its own handler of a lost display in Xlib's slot).
//
// State: the work folder and whether it is kept, the first stop signal,
// and the thread that carries the stop out.
#pragma once

#include <string>

// From now on a stop signal ends the bench as above.
void BenchStopOnSignals(const std::string& workFolder, bool keepFolder);
// Once a stop has begun, the caller waits here until the stop has ended
// the process: nothing new starts while it ends what runs.
void BenchHoldIfStopping();
// A lost X connection ends the bench as before, unless a stop has begun
// (Ctrl+C reaches the X server too, which may go first): the call that
// met the loss then waits for the stop to end the process.
void BenchWatchDisplayLoss();
