/* The browser's joystick driver for SDL 1.2: the page's gamepads (the Gamepad API, read by
   browser-backend.js) as SDL joysticks. SDL counts its joysticks once, when it starts, and a browser
   shows a pad only once a button of it has been pressed on the page, so SDL is told of a fixed number
   of slots from the start, and a pad the page sees fills the first free one, whenever it comes.
   Each slot has the standard layout's 17 buttons (0 bottom face button, 1 right, 2 left, 3 top, 4 and
   5 shoulders, 6 and 7 triggers, 8 back/select, 9 start, 10 and 11 stick presses, 12 to 15 the d-pad
   up, down, left, right, 16 the home button) and its 4 axes (left stick x and y, right stick x and y;
   SDL's -32768..32767, down and right positive), and no hat: the d-pad is buttons 12 to 15.
   The pads are read once in each of SDL's joystick updates (SDL_JoystickUpdate, which SDL's event
   pumping calls), and what changed since the last update becomes SDL's joystick events. A slot whose
   pad has gone reads as released and centred: its next update lets go of everything the pad held.
   It takes the place of SDL's stand-in joystick driver (see recipes/web/libraries.sh). */
#include <emscripten.h>

#include "SDL_events.h"
#include "SDL_joystick.h"
#include "SDL_sysjoystick.h"
#include "SDL_joystick_c.h"

#define Browser_Pad_Slots 4
#define Browser_Pad_Buttons 17
#define Browser_Pad_Axes 4
/* What SDL's event queue holds at most (SDL_events.c: 128 places, one always left empty). */
#define Browser_Event_Queue_Room 127

/* SDL's opened joysticks, in the order they were opened (SDL_joystick.c). */
extern SDL_Joystick **SDL_joysticks;

static char slotNames[Browser_Pad_Slots][128];

int SDL_SYS_JoystickInit(void)
{
	/* The pads the page already sees take their slots now, so that their names are there at once. */
	EM_ASM({ if (Module.browserPollPads) Module.browserPollPads(); });
	return Browser_Pad_Slots;
}

/* What the browser calls the pad in the slot now, or that the slot is empty. */
const char *SDL_SYS_JoystickName(int index)
{
	if (index < 0 || index >= Browser_Pad_Slots) return NULL;
	EM_ASM({
		var name = Module.browserPadName ? Module.browserPadName($0) : "";
		stringToUTF8(name || "Empty gamepad slot " + ($0 + 1), $1, $2);
	}, index, slotNames[index], (int)sizeof slotNames[index]);
	return slotNames[index];
}

int SDL_SYS_JoystickOpen(SDL_Joystick *joystick)
{
	joystick->name = SDL_SYS_JoystickName(joystick->index);
	joystick->nbuttons = Browser_Pad_Buttons;
	joystick->naxes = Browser_Pad_Axes;
	joystick->nhats = 0;
	joystick->nballs = 0;
	return 0;
}

/* How many more events SDL's queue takes now. */
static int Browser_EventQueueRoom(void)
{
	static SDL_Event queued[Browser_Event_Queue_Room];
	return Browser_Event_Queue_Room -
	       SDL_PeepEvents(queued, Browser_Event_Queue_Room, SDL_PEEKEVENT, SDL_ALLEVENTS);
}

/* A change goes to SDL only while its queue has room: SDL keeps a joystick's new state even when the
   queue is full and its event is lost, so a release lost that way would leave a button held for good.
   A change held back here is sent by a later update instead (an axis then with its newest value). */
void SDL_SYS_JoystickUpdate(SDL_Joystick *joystick)
{
	Uint8 buttons[Browser_Pad_Buttons];
	Sint16 axes[Browser_Pad_Axes];
	int room, i;
	/* One reading of the page's pads for each of SDL's updates, taken before the first joystick's. */
	if (joystick == SDL_joysticks[0]) EM_ASM({ if (Module.browserPollPads) Module.browserPollPads(); });
	SDL_memset(buttons, 0, sizeof buttons);
	SDL_memset(axes, 0, sizeof axes);
	EM_ASM({ if (Module.browserReadPad) Module.browserReadPad($0, $1, $2, $3, $4); },
	       joystick->index, buttons, Browser_Pad_Buttons, axes, Browser_Pad_Axes);
	room = Browser_EventQueueRoom();
	for (i = 0; i < Browser_Pad_Buttons && room > 0; ++i) {
		if (buttons[i] == joystick->buttons[i]) continue;
		SDL_PrivateJoystickButton(joystick, (Uint8)i, buttons[i] ? SDL_PRESSED : SDL_RELEASED);
		--room;
	}
	for (i = 0; i < Browser_Pad_Axes && room > 0; ++i) {
		if (axes[i] == joystick->axes[i]) continue;
		SDL_PrivateJoystickAxis(joystick, (Uint8)i, axes[i]);
		--room;
	}
}

void SDL_SYS_JoystickClose(SDL_Joystick *joystick) { (void)joystick; }

void SDL_SYS_JoystickQuit(void) {}
