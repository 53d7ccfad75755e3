// A long page's blocks go into the preview a piece at a time. The engine lays
// out each piece in a task of its own, and the editor, which shares the
// preview's thread, answers between them: the first layout of a page with
// tens of megabytes of text would otherwise hold that thread for seconds. A
// page whose text is shorter than one piece goes in at once, as before.
import { log } from '../../shared/log.js';

// About this much text per piece: laid out in well under a tenth of a second.
export const PIECE_TEXT = 128 * 1024;

// The elements in pieces, in order, each holding about `pieceText`
// characters of text (a block longer than that is a piece of its own).
export function piecesOf(elements, pieceText = PIECE_TEXT) {
  const pieces = [];
  let piece = [];
  let text = 0;
  for (const element of elements) {
    const length = element.textContent?.length ?? 0;
    if (piece.length > 0 && text + length > pieceText) {
      pieces.push(piece);
      piece = [];
      text = 0;
    }
    piece.push(element);
    text += length;
  }
  if (piece.length > 0) pieces.push(piece);
  return pieces;
}

// Puts the pieces in one after the other, each in a task of its own:
// `put(piece)` puts one in, `next(step)` runs a step in a later task (a
// timer by default), `done()` follows the last. The layout of each piece is
// made in its own task, so that it does not add up with the next ones'.
// Returns cancel(), which drops what is not in yet (done is not called).
export function putInPieces(pieces, { put, done, next = (step) => setTimeout(step, 0), layout = forceLayout }) {
  let at = 0;
  let cancelled = false;
  const step = () => {
    if (cancelled) return;
    try {
      put(pieces[at]);
      layout();
    } catch (error) {
      // A piece that fails to go in does not keep the rest, nor what waits
      // for them, from coming.
      log.error('[Preview] a piece of the page did not go in:', error);
    }
    at += 1;
    if (at < pieces.length) next(step);
    else done();
  };
  next(step);
  return () => {
    cancelled = true;
  };
}

function forceLayout() {
  void document.body?.offsetHeight;
}
