// The section shown while the page has no blocks.
export const WELCOME_TEXT = 'Add a block to build a story';

export function findWelcome() {
  return document.body?.querySelector(':scope > section.welcome') ?? null;
}

export function showWelcome() {
  const body = document.body;
  if (!body) return;
  const section = document.createElement('section');
  section.className = 'block welcome';
  const text = document.createElement('p');
  text.textContent = WELCOME_TEXT;
  section.append(text);
  body.replaceChildren(section);
}

export function removeWelcome() {
  findWelcome()?.remove();
}
