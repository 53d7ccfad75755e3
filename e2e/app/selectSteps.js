// Steps of whole-app tests with the editor's select fields and the texts
// they show: open a select with the pointer, read its options, pick one.
import { click } from './pointer.js';
import { waitUntil } from './waiting.js';

// The select of the field `name`, and an option of the open list.
export const selectField = (name) => `#muiselect_${name.toLowerCase()}`;
export const listOption = (value) => `[role="listbox"] [role="option"][data-value="${value}"]`;

// The text of the first element the CSS selector finds, or null.
export const textOf = (app, selector) =>
  app.executeScript('return document.querySelector(arguments[0])?.textContent ?? null', selector);

export const waitForText = (app, selector, expected) =>
  waitUntil(`${selector} to read ${JSON.stringify(expected)}`, async () => (await textOf(app, selector)) === expected);

// The texts of the open list's options.
export const listedOptions = (app) =>
  app.executeScript(
    'return [...document.querySelectorAll(\'[role="listbox"] [role="option"]\')].map((o) => o.textContent)',
  );

export const waitForListClosed = (app) =>
  waitUntil('the list to close', () => app.executeScript('return !document.querySelector(\'[role="listbox"]\')'));

// Opens the select of `name` with the pointer and picks the option of
// `value`; with `shown`, waits until the select shows that text.
export async function chooseOption(app, name, value, shown) {
  await click(app, selectField(name));
  await click(app, listOption(value));
  await waitForListClosed(app);
  if (shown !== undefined) await waitForText(app, selectField(name), shown);
}
