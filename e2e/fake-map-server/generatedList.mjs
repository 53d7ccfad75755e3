// A map list made as it is sent, for tests of lists far larger than any real
// server's: `entries` maps named "map-0000001", "map-0000002", ..., each
// written as about `entryBytes` bytes of JSON (a member `about` pads it), in
// a body {"maps": [...]}. Nothing is held in memory beyond one chunk, and the
// writing stops when the client goes away.

const CHUNK_BYTES = 64 * 1024;

export const generatedMapName = (index) => `map-${String(index + 1).padStart(7, '0')}`;

function entryText(index, entryBytes) {
  const entry = { name: generatedMapName(index), centre: { x: index, y: index, resolution: 10 }, crs: 27700 };
  const bare = JSON.stringify({ ...entry, about: '' });
  return JSON.stringify({ ...entry, about: 'x'.repeat(Math.max(0, entryBytes - bare.length)) });
}

// Writes the body to `res` (without a length: it is sent in chunks),
// waiting whenever the socket's buffer is full. Resolves {sentBytes,
// complete}: complete is false when the client went away first.
export async function writeGeneratedList(res, { entries, entryBytes }) {
  let sentBytes = 0;
  const write = async (text) => {
    sentBytes += Buffer.byteLength(text);
    if (res.write(text)) return;
    await new Promise((resolve) => {
      const go = () => {
        res.off('drain', go).off('close', go);
        resolve();
      };
      res.on('drain', go).on('close', go);
    });
  };
  let chunk = '{"maps":[';
  for (let index = 0; index < entries; index += 1) {
    chunk += (index > 0 ? ',' : '') + entryText(index, entryBytes);
    if (chunk.length >= CHUNK_BYTES) {
      if (res.destroyed) return { sentBytes, complete: false };
      await write(chunk);
      chunk = '';
    }
  }
  if (res.destroyed) return { sentBytes, complete: false };
  sentBytes += Buffer.byteLength(chunk) + 2;
  res.end(`${chunk}]}`);
  return { sentBytes, complete: true };
}
