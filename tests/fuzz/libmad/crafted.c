/* Writes two MPEG-1 Layer III files crafted against the faults that our libmad patches mend
 * (recipes/shared/patches/libmad-*.patch):
 *   main-data-overrun.mp3  free-format frames of 2700 bytes, the second pointing 511 bytes back into
 *                          the kept main_data: its main_data no longer fits the buffer
 *                          (CVE-2017-8372, CVE-2017-8373);
 *   bit-reader-overrun.mp3 one 144-byte frame whose first granule claims 4095 bits of Huffman data:
 *                          the bit reader skips past the end of the buffer (CVE-2017-8374).
 * Usage: crafted <folder> */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

struct bits {
  unsigned char *data;
  size_t at; /* in bits */
};

static void put(struct bits *out, unsigned value, int count)
{
  while (count-- > 0) {
    if ((value >> count) & 1)
      out->data[out->at / 8] |= 0x80 >> (out->at % 8);
    ++out->at;
  }
}

/* Header of an MPEG-1 Layer III mono frame at 32 kHz without CRC; bitrate index 0 is free format. */
static void header(struct bits *out, unsigned bitrate_index)
{
  put(out, 0x7ff, 11);        /* sync */
  put(out, 3, 2);             /* MPEG-1 */
  put(out, 1, 2);             /* Layer III */
  put(out, 1, 1);             /* no CRC */
  put(out, bitrate_index, 4);
  put(out, 2, 2);             /* 32 kHz */
  put(out, 0, 2);             /* no padding, no private bit */
  put(out, 3, 2);             /* mono */
  put(out, 0, 6);             /* mode extension, copyright, original, emphasis */
}

/* Side information of a mono MPEG-1 frame: both granules alike, long blocks, table 0. */
static void side_info(struct bits *out, unsigned main_data_begin, unsigned part2_3_length)
{
  put(out, main_data_begin, 9);
  put(out, 0, 5);             /* private bits */
  put(out, 0, 4);             /* scfsi */
  for (int granule = 0; granule < 2; ++granule) {
    put(out, granule == 0 ? part2_3_length : 0, 12);
    put(out, 0, 9);           /* big_values */
    put(out, 0, 8);           /* global_gain */
    put(out, 0, 4);           /* scalefac_compress */
    put(out, 0, 1);           /* no window switching */
    put(out, 0, 15);          /* table_select */
    put(out, 0, 7);           /* region0_count, region1_count */
    put(out, 0, 3);           /* preflag, scalefac_scale, count1table_select */
  }
}

static int write_file(const char *folder, const char *name, const unsigned char *data, size_t size)
{
  char path[4096];
  snprintf(path, sizeof path, "%s/%s", folder, name);
  FILE *file = fopen(path, "wb");
  if (!file || fwrite(data, 1, size, file) != size || fclose(file) != 0) {
    perror(path);
    return 1;
  }
  return 0;
}

int main(int argc, char **argv)
{
  if (argc != 2) {
    fprintf(stderr, "usage: %s <folder>\n", argv[0]);
    return 2;
  }
  enum { FREE_FRAME = 2700, FRAME_32K = 144 };

  /* Three free-format frames: 600 kbit/s at 32 kHz gives 2700 bytes each. */
  unsigned char *overrun = calloc(3, FREE_FRAME);
  unsigned main_data_begin[3] = {0, 511, 0};
  for (int i = 0; i < 3; ++i) {
    struct bits out = {overrun + (size_t)i * FREE_FRAME, 0};
    header(&out, 0);
    side_info(&out, main_data_begin[i], 0);
  }

  unsigned char reader[FRAME_32K] = {0};
  struct bits out = {reader, 0};
  header(&out, 1); /* 32 kbit/s */
  side_info(&out, 0, 4095);

  int failed = write_file(argv[1], "main-data-overrun.mp3", overrun, 3 * FREE_FRAME) |
               write_file(argv[1], "bit-reader-overrun.mp3", reader, sizeof reader);
  free(overrun);
  return failed;
}
