/* The browser's SDL_Delay: the program gives the page back its turn while it waits (ASYNCIFY), and
   wakes when the page's timer fires. That timer fires late: after the time asked for, the page
   finishes what it is doing, and the program's stack is put back. On the shared test machine that
   was a few tenths of a millisecond when idle and several under load, and every frame of the game
   is a sleep of what is left of its 25 ms, so each late wake-up made a frame longer.
   So a sleep asks the timer for less by how much the sleeps before it overslept, in whole
   milliseconds (the timer's own unit), and carries what is left over to the next one: on average a
   sleep lasts what was asked and a fifth of a millisecond more, as a desktop's sleep does (there the
   game's frames last 25.2 ms on average), and never more because of the timer's lateness alone.
   Aiming at exactly what was asked would make frames a shade short on average: the sleeps paid back
   early come out early, while a wake-up that comes far too late is paid back only in part. */
#include <emscripten.h>

#include "SDL_timer.h"

/* How much longer than asked the sleeps so far lasted, in milliseconds, not yet taken back. Kept
   within bounds: a page held back for long (a hidden tab, whose timers wait a second) is not paid
   back by frames that do not sleep at all. */
static double overslept = 0;
#define Most_Taken_Back 4.0
#define Most_Owed_Early (-1.0)
/* How much longer than asked a sleep lasts on average. */
#define Desktop_Oversleep 0.2

void Browser_Delay(Uint32 ms)
{
	const double start = emscripten_get_now();
	Uint32 back = overslept > 0 ? (Uint32)overslept : 0;
	if (back > ms) back = ms;
	emscripten_sleep(ms - back);
	overslept += (emscripten_get_now() - start) - ms - Desktop_Oversleep;
	if (overslept > Most_Taken_Back) overslept = Most_Taken_Back;
	if (overslept < Most_Owed_Early) overslept = Most_Owed_Early;
}
