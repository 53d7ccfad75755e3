// The file commands refuse a file above their limit, before reading it, with
// "File too large: <size> bytes, the limit is <limit> bytes".
const TOO_LARGE = /^File too large: (\d+) bytes, the limit is (\d+) bytes$/;

// {size, limit} in bytes of such a failure (its text, or an Error carrying
// it), or null for any other.
export function tooLargeOf(failure) {
  const text = failure instanceof Error ? failure.message : failure;
  const match = typeof text === 'string' ? TOO_LARGE.exec(text) : null;
  return match ? { size: Number(match[1]), limit: Number(match[2]) } : null;
}

const MEGABYTE = 1024 * 1024;

// Bytes as the notices say them: "200 MB" (of 1024 x 1024 bytes), with one
// decimal below 10 MB.
export function megabytesText(bytes) {
  const megabytes = bytes / MEGABYTE;
  const shown = megabytes < 10 ? Math.round(megabytes * 10) / 10 : Math.round(megabytes);
  return `${shown} MB`;
}

// The size of a file above `limit`, said so that it never reads as the
// limit itself: in bytes when its megabytes would.
export function sizeAboveText(size, limit) {
  const text = megabytesText(size);
  return text === megabytesText(limit) ? `${size} bytes` : text;
}
