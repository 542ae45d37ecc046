/* The browser's audio driver for SDL 1.2: no thread of its own. The page's Web Audio node asks for
   sound when it needs it (browser-backend.js), and the samples come from SDL's mixing callback,
   called here in whole buffers of the size the game asked for. How it is registered with SDL: at the
   end of this file. */
#include <emscripten.h>

#include "SDL_audio.h"
#include "SDL_audio_c.h"
#include "SDL_sysaudio.h"

struct SDL_PrivateAudioData {
	Sint16 *mixed;   /* one buffer from the callback, interleaved stereo */
	int mixedFrames; /* sample frames in it */
	int nextFrame;   /* the first of them not yet handed to the page */
	float *left, *right;
	int outFrames;   /* room in left and right */
};

static SDL_AudioDevice *Browser_Audio = NULL;

static int Browser_AudioAvailable(void) { return 1; }

/* The device plays 16-bit stereo at the rate asked for; the page's audio context runs at that rate. */
static int Browser_OpenAudio(SDL_AudioDevice *this, SDL_AudioSpec *spec)
{
	struct SDL_PrivateAudioData *data = this->hidden;
	int ok;
	spec->format = AUDIO_S16SYS;
	spec->channels = 2;
	SDL_CalculateAudioSpec(spec);
	data->mixedFrames = spec->samples;
	data->nextFrame = spec->samples;
	data->mixed = (Sint16 *)SDL_malloc(spec->size);
	if (data->mixed == NULL) {
		SDL_OutOfMemory();
		return -1;
	}
	ok = EM_ASM_INT({ return Module.browserOpenAudio ? Module.browserOpenAudio($0) : 0; }, spec->freq);
	if (!ok) {
		SDL_SetError("the browser offers no Web Audio");
		return -1;
	}
	Browser_Audio = this;
	/* 1: the sound is fed from the page's callback, SDL starts no thread for it. */
	return 1;
}

static void Browser_CloseAudio(SDL_AudioDevice *this)
{
	EM_ASM({ if (Module.browserCloseAudio) Module.browserCloseAudio(); });
	Browser_Audio = NULL;
	SDL_free(this->hidden->mixed);
	SDL_free(this->hidden->left);
	SDL_free(this->hidden->right);
	this->hidden->mixed = NULL;
	this->hidden->left = this->hidden->right = NULL;
}

/* Fills `frames` sample frames of the page's two channel buffers, whose addresses it returns through
   Browser_AudioLeft and Browser_AudioRight; returns 0 when the device is closed. */
EMSCRIPTEN_KEEPALIVE int Browser_AudioFill(int frames)
{
	SDL_AudioDevice *audio = Browser_Audio;
	struct SDL_PrivateAudioData *data;
	int done = 0;
	if (audio == NULL || frames <= 0) return 0;
	data = audio->hidden;
	if (frames > data->outFrames) {
		float *left = (float *)SDL_realloc(data->left, frames * sizeof(float));
		float *right = left ? (float *)SDL_realloc(data->right, frames * sizeof(float)) : NULL;
		if (left) data->left = left;
		if (right == NULL) return 0;
		data->right = right;
		data->outFrames = frames;
	}
	while (done < frames) {
		int take, i;
		if (data->nextFrame >= data->mixedFrames) {
			SDL_memset(data->mixed, audio->spec.silence, audio->spec.size);
			if (audio->enabled && !audio->paused) {
				SDL_mutexP(audio->mixer_lock);
				audio->spec.callback(audio->spec.userdata, (Uint8 *)data->mixed, audio->spec.size);
				SDL_mutexV(audio->mixer_lock);
			}
			data->nextFrame = 0;
		}
		take = data->mixedFrames - data->nextFrame;
		if (take > frames - done) take = frames - done;
		for (i = 0; i < take; ++i) {
			const Sint16 *frame = data->mixed + 2 * (data->nextFrame + i);
			data->left[done + i] = frame[0] / 32768.0f;
			data->right[done + i] = frame[1] / 32768.0f;
		}
		data->nextFrame += take;
		done += take;
	}
	return 1;
}

EMSCRIPTEN_KEEPALIVE float *Browser_AudioLeft(void) { return Browser_Audio ? Browser_Audio->hidden->left : NULL; }
EMSCRIPTEN_KEEPALIVE float *Browser_AudioRight(void) { return Browser_Audio ? Browser_Audio->hidden->right : NULL; }

static void Browser_AudioDeleteDevice(SDL_AudioDevice *device)
{
	SDL_free(device->hidden);
	SDL_free(device);
}

static SDL_AudioDevice *Browser_AudioCreateDevice(int devindex)
{
	SDL_AudioDevice *this = (SDL_AudioDevice *)SDL_calloc(1, sizeof(SDL_AudioDevice));
	(void)devindex;
	if (this != NULL) this->hidden = (struct SDL_PrivateAudioData *)SDL_calloc(1, sizeof *this->hidden);
	if (this == NULL || this->hidden == NULL) {
		SDL_OutOfMemory();
		SDL_free(this);
		return NULL;
	}
	this->OpenAudio = Browser_OpenAudio;
	this->CloseAudio = Browser_CloseAudio;
	this->free = Browser_AudioDeleteDevice;
	return this;
}

/* Registered in the place and under the name of SDL's dummy audio driver, for the reasons told at
   the video driver's registration (BrowserVideo.c): SDL's table names the symbol DUMMYAUD_bootstrap,
   whose object file the recipe takes out of SDL's archive, and a program that asks for the headless
   driver by name (SDL_AUDIODRIVER=dummy) gets this one. */
#define BROWSER_AUDIO_NAME_SDL_KNOWS "dummy"

AudioBootStrap DUMMYAUD_bootstrap = {
	BROWSER_AUDIO_NAME_SDL_KNOWS, "the page's Web Audio",
	Browser_AudioAvailable, Browser_AudioCreateDevice
};
