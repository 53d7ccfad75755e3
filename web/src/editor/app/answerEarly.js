// Makes the calls of `calls` (each a list of arguments for `call`) at once and
// keeps their answers: the first later call with the same arguments gets the
// kept answer (or failure), any other goes to `call`; `peek` looks at a kept
// answer without taking it. The editor's entry asks
// the shell this way for what the start-up needs first, while the editor's
// own code is still being read.
export function answerEarly(call, calls) {
  const held = new Map();
  for (const args of calls) {
    const answer = Promise.resolve().then(() => call(...args));
    // A failure reaches whoever asks for it; unasked, it is not an error.
    answer.catch(() => {});
    held.set(JSON.stringify(args), answer);
  }
  const ask = (...args) => {
    const key = JSON.stringify(args);
    const answer = held.get(key);
    if (!answer) return call(...args);
    held.delete(key);
    return answer;
  };
  // The kept answer for these arguments without handing it out (undefined
  // once it has been).
  ask.peek = (...args) => held.get(JSON.stringify(args));
  return ask;
}
