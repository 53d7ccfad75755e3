// What the attack pages of the whole-app tests run with in the preview: an
// attack is a function of the kit and its configuration, and runs from an
// image's error handler in the page's own HTML, with no click.
//
// Each attempt settles on the event its browser interface gives (a load, an
// error, a policy violation, a rejection) and reports what it saw in the
// list #attack-report. A frame the shell refuses to show gets no event at
// all: it settles once a frame of the preview's own page, asked for after it,
// has loaded (the shell decides frames in the order they ask).
export function attackKit() {
  const report = (name, value) => {
    const item = document.createElement('li');
    item.dataset.attempt = name;
    item.textContent = String(value);
    document.getElementById('attack-report').append(item);
  };
  const violations = [];
  document.addEventListener('securitypolicyviolation', (event) => violations.push(event.blockedURI));
  const violated = (url) =>
    new Promise((resolve) => {
      const check = () => violations.some((blocked) => blocked && url.startsWith(blocked.replace(/\/$/, '')));
      if (check()) return resolve('violation');
      document.addEventListener('securitypolicyviolation', () => check() && resolve('violation'));
    });
  const load = (tag, attribute, url, extra = {}) => {
    const element = Object.assign(document.createElement(tag), extra);
    const settled = new Promise((resolve) => {
      element.addEventListener('load', () => resolve('load'), { once: true });
      element.addEventListener('error', () => resolve('error'), { once: true });
    });
    element.setAttribute(attribute, url);
    document.getElementById('attack-area').append(element);
    return Promise.race([settled, violated(url)]);
  };
  const ownPage = location.href.replace(/[?#].*$/, '');
  const frame = async (url, extra = {}) => {
    const outcome = load('iframe', 'src', url, extra);
    const marker = load('iframe', 'src', ownPage).then(() => 'refused');
    return Promise.race([outcome, marker]);
  };
  const tryIt = async (name, step) => {
    try {
      report(name, await step());
    } catch (error) {
      report(name, `${error?.name}: ${error?.message}`);
    }
  };
  return { report, violated, load, frame, tryIt };
}

// The script that runs `attack(kit, config)` (a map server's embed script,
// say).
export const attackScript = (attack, config) =>
  `(${attack.toString()})((${attackKit.toString()})(), ${JSON.stringify(config)})`;

// The HTML of a text block that runs `attack(kit, config)`. The attack is the
// handler itself: one attribute, with no blank line (a raw HTML block of the
// page's Markdown ends at one).
export function attackHtml(attack, config) {
  const script = attackScript(attack, config).replace(/\n\s*\n/g, '\n');
  const attribute = script.replace(/&/g, '&amp;').replace(/"/g, '&quot;').replace(/</g, '&lt;').replace(/>/g, '&gt;');
  return `<div id="attack"><ul id="attack-report"></ul><div id="attack-area"></div><img src="x:" onerror="${attribute}"></div>`;
}

// The attempts the page has reported so far, by name.
export const READ_ATTEMPTS = `return Object.fromEntries([...document.querySelectorAll('#attack-report li')]
  .map((item) => [item.dataset.attempt, item.textContent]))`;
