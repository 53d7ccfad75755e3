// Real pointer input in whole-app tests: WebDriver actions move the mouse to
// the middle of an element and press and release its main button there.
const ELEMENT_KEY = 'element-6066-11e4-a52e-4f735466cecf';

export async function clickWithPointer(app, selector) {
  const element = await app.session.command('POST', '/element', { using: 'css selector', value: selector });
  if (!element?.[ELEMENT_KEY]) throw new Error(`No element for ${selector}`);
  await app.session.command('POST', '/actions', {
    actions: [
      {
        type: 'pointer',
        id: 'mouse',
        parameters: { pointerType: 'mouse' },
        actions: [
          { type: 'pointerMove', duration: 0, origin: element, x: 0, y: 0 },
          { type: 'pointerDown', button: 0 },
          { type: 'pointerUp', button: 0 },
        ],
      },
    ],
  });
  await app.session.command('DELETE', '/actions');
}
