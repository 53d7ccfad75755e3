// A long page's blocks go into the preview a piece at a time. The engine lays
// out each piece in a task of its own, and the editor, which shares the
// preview's thread, answers between them: the first layout of a page with
// tens of megabytes of text would otherwise hold that thread for seconds. A
// page whose text is shorter than one piece goes in at once, as before.
import { log } from '../../shared/log.js';

// About this much text per piece: laid out in well under a tenth of a second.
export const PIECE_TEXT = 128 * 1024;

// The elements in pieces, in order, each holding about `pieceText`
// characters of text (a block longer than that is a piece of its own). Each
// piece is cut as it is asked for: the text of the whole page is not read at
// once.
export function* piecesOf(elements, pieceText = PIECE_TEXT) {
  let piece = [];
  let text = 0;
  for (const element of elements) {
    const length = element.textContent?.length ?? 0;
    if (piece.length > 0 && text + length > pieceText) {
      yield piece;
      piece = [];
      text = 0;
    }
    piece.push(element);
    text += length;
  }
  if (piece.length > 0) yield piece;
}

// The elements' first piece, to go in at once, and the rest of their pieces
// (an iterator), or null when the first holds them all.
export function splitIntoPieces(elements, pieceText = PIECE_TEXT) {
  const pieces = piecesOf(elements, pieceText);
  const first = pieces.next().value ?? [];
  const second = pieces.next();
  if (second.done) return { first, rest: null };
  function* rest() {
    yield second.value;
    yield* pieces;
  }
  return { first, rest: rest() };
}

// Puts the pieces (any iterable) in one after the other, each in a task of
// its own: `put(piece)` puts one in, `next(step)` runs a step in a later task
// (a timer by default), `done()` follows the last, in a step of its own. The
// layout of each piece is made in its own task, so that it does not add up
// with the next ones'. Returns cancel(), which drops what is not in yet (done
// is not called).
export function putInPieces(pieces, { put, done, next = (step) => setTimeout(step, 0), layout = forceLayout }) {
  const remaining = pieces[Symbol.iterator]();
  let cancelled = false;
  const step = () => {
    if (cancelled) return;
    const { value: piece, done: none } = remaining.next();
    if (none) {
      done();
      return;
    }
    try {
      put(piece);
      layout();
    } catch (error) {
      // A piece that fails to go in does not keep the rest, nor what waits
      // for them, from coming.
      log.error('[Preview] a piece of the page did not go in:', error);
    }
    next(step);
  };
  next(step);
  return () => {
    cancelled = true;
  };
}

function forceLayout() {
  void document.body?.offsetHeight;
}
