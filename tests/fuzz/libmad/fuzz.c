/* A libFuzzer harness for libmad as the Windows build patches it: the input is decoded and
 * synthesised frame by frame the way SDL_mixer plays an MP3 file, the whole file in one buffer
 * followed by MAD_BUFFER_GUARD zero bytes. Built and run by run.sh with the host's clang,
 * AddressSanitizer and UndefinedBehaviorSanitizer. */
#include <mad.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
  unsigned char *buffer = malloc(size + MAD_BUFFER_GUARD);
  if (!buffer)
    return 0;
  memcpy(buffer, data, size);
  memset(buffer + size, 0, MAD_BUFFER_GUARD);

  struct mad_stream stream;
  struct mad_frame frame;
  struct mad_synth synth;
  mad_stream_init(&stream);
  mad_frame_init(&frame);
  mad_synth_init(&synth);
  mad_stream_buffer(&stream, buffer, size + MAD_BUFFER_GUARD);

  /* Every frame is at least a header long, so the loop ends; the bound only keeps a run short. */
  for (int frames = 0; frames < 100000; ++frames) {
    if (mad_frame_decode(&frame, &stream) == -1) {
      if (MAD_RECOVERABLE(stream.error))
        continue;
      break;
    }
    mad_synth_frame(&synth, &frame);
  }

  mad_synth_finish(&synth);
  mad_frame_finish(&frame);
  mad_stream_finish(&stream);
  free(buffer);
  return 0;
}
