import { describe, expect, it } from 'vitest';
import { transfersToCopy } from './publishPage.js';
import { fakeBackend, flowsWith, quietConsole } from './fakeDocuments.testutil.js';

const PAGE = '/home/ana/pages/story.folvaren';
const OUT = '/srv/site/story.html';
const definition = { title: 'Story', blocks: [{ id: 'h', type: 'header', filepath: '/pics/a.jpg' }] };
const copy = (from) => ({ from, to: `/srv/site/story_media/${from.split('/').pop()}` });

quietConsole();

describe('transfersToCopy', () => {
  it.each([
    ['a missing destination is copied', { '/pics/a.jpg': { time: 100 } }, true, []],
    [
      'an older destination is copied',
      { '/pics/a.jpg': { time: 100 }, '/srv/site/story_media/a.jpg': { time: 50 } },
      true,
      [],
    ],
    [
      'a destination as old as its source is kept',
      { '/pics/a.jpg': { time: 100 }, '/srv/site/story_media/a.jpg': { time: 100 } },
      false,
      [],
    ],
    [
      'a newer destination is kept',
      { '/pics/a.jpg': { time: 100 }, '/srv/site/story_media/a.jpg': { time: 150 } },
      false,
      [],
    ],
    ['a missing source is dropped with a warning', {}, false, ["Media file does not exist: '/pics/a.jpg'"]],
  ])('%s', async (_name, files, copied, warnings) => {
    const result = await transfersToCopy([copy('/pics/a.jpg')], fakeBackend(files));
    expect(result).toEqual({ transfers: copied ? [copy('/pics/a.jpg')] : [], warnings });
  });
});

const answer =
  (extra = {}) =>
  () => ({ html: '<html><body>page</body></html>', transfers: [copy('/pics/a.jpg')], ...extra });

describe('publishing a page', () => {
  it('publishes no medium of the page folder that leads out of it', async () => {
    const link = '/home/ana/pages/story_media/link.png';
    const linked = { title: 'Story', blocks: [...definition.blocks, { id: 'l', type: 'header', filepath: link }] };
    const { deps, flows } = flowsWith({
      files: { '/pics/a.jpg': { time: 100 }, [link]: { time: 100 } },
      links: { [link]: '/home/ana/.ssh/id_rsa' },
      state: { currentFilePath: PAGE, publishPath: OUT },
      publishAnswer: answer(),
    });
    await flows.publishToDisk(linked);
    const sent = deps.broker.sent[0].request.definition;
    expect(sent.blocks.map((block) => block.filepath)).toEqual(['/pics/a.jpg', `__NOT_LOADED__:${link}`]);
    expect(linked.blocks[1].filepath).toBe(link);
  });

  it("copies nothing into a media folder that is a link out of the published file's folder", async () => {
    const { deps, flows } = flowsWith({
      files: { '/pics/a.jpg': { time: 100 } },
      links: { '/srv/site/story_media': '/home/ana/.config/autostart' },
      state: { currentFilePath: PAGE, publishPath: OUT },
      publishAnswer: answer(),
    });
    await flows.publishToDisk(definition);
    expect(deps.backend.colocateMedia).not.toHaveBeenCalled();
    expect(deps.backend.disk.get(OUT).text).toBe('<html><body>page</body></html>');
    expect(deps.notify).toHaveBeenCalledWith('Published page (some media files missing)', expect.anything());
  });

  it('asks for the file once, then publishes to the remembered one', async () => {
    const { deps, flows } = flowsWith({
      files: { '/pics/a.jpg': { time: 100 } },
      state: { currentFilePath: PAGE },
      paths: [OUT],
      publishAnswer: answer(),
    });
    await flows.publishToDisk(definition);
    expect(deps.dialogCalls).toEqual([
      {
        kind: 'save',
        title: 'Publish page',
        defaultPath: '/home/ana/pages/story.html',
        filters: [
          { name: 'Web Page', extensions: ['html', 'htm'] },
          { name: 'All Files', extensions: ['*'] },
        ],
      },
    ]);
    expect(deps.broker.sent).toEqual([
      { type: 'publish', request: { publishFile: OUT, definition }, requestId: expect.any(String) },
    ]);
    expect(deps.backend.disk.get(OUT).text).toBe('<html><body>page</body></html>');
    expect(deps.backend.disk.has('/srv/site/story_media/a.jpg')).toBe(true);
    expect(deps.notify).toHaveBeenCalledWith('Published page', {
      linkText: 'Open',
      linkUrl: OUT,
      duration: 10000,
      severity: 'success',
    });
    expect(deps.broker.listeners.size).toBe(0);

    await flows.publishToDisk(definition);
    expect(deps.dialogCalls).toHaveLength(1);
    expect(deps.backend.colocateMedia).toHaveBeenCalledTimes(1);
    expect(deps.appState.unsavedChanges).toBe(true);
    expect(deps.appState.currentFilePath).toBe(PAGE);
  });

  it.each([
    ['a page with a file', PAGE, '/home/ana/pages/story.html'],
    ['a page without a file', '', 'index.html'],
  ])('Publish As asks again for %s', async (_name, currentFilePath, suggested) => {
    const { deps, flows } = flowsWith({ state: { currentFilePath, publishPath: OUT }, paths: [OUT] });
    await flows.publishAs(definition);
    expect(deps.dialogCalls.map((c) => c.defaultPath)).toEqual([suggested]);
  });

  it.each([
    {
      name: 'a deleted image still publishes, with the warning notice',
      files: {},
      publishAnswer: answer(),
      notice: [
        'Published page (some media files missing)',
        { linkText: 'Open', linkUrl: OUT, duration: 10000, severity: 'warning' },
      ],
      written: true,
    },
    {
      name: 'a model answer with an error fails the publication',
      files: {},
      publishAnswer: answer({ html: '', error: 'Publish failed: no template' }),
      notice: ['Failed to publish page', { severity: 'error' }],
      written: false,
    },
    {
      name: 'a failed write fails the publication',
      files: { '/pics/a.jpg': { time: 100 } },
      publishAnswer: answer(),
      failPublish: true,
      notice: ['Failed to publish page', { severity: 'error' }],
      written: false,
    },
    {
      name: 'warnings of the model are warnings of the publication',
      files: { '/pics/a.jpg': { time: 100 } },
      publishAnswer: answer({ warnings: ['embed address missing'] }),
      notice: [
        'Published page (some media files missing)',
        { linkText: 'Open', linkUrl: OUT, duration: 10000, severity: 'warning' },
      ],
      written: true,
    },
  ])('$name', async ({ files, publishAnswer, failPublish, notice, written }) => {
    const { deps, flows } = flowsWith({ files, publishAnswer, state: { publishPath: OUT } });
    if (failPublish) deps.backend.publish.mockRejectedValue('Permission denied (os error 13)');
    await flows.publishToDisk(definition);
    expect(deps.notify).toHaveBeenCalledWith(...notice);
    expect(deps.backend.disk.has(OUT)).toBe(written);
  });

  it('a cancelled Publish dialog does nothing', async () => {
    const { deps, flows } = flowsWith({});
    await flows.publishToDisk(definition);
    expect(deps.broker.sent).toEqual([]);
    expect(deps.appState.setPublishPath).not.toHaveBeenCalled();
    expect(deps.notify).not.toHaveBeenCalled();
  });
});

describe('publishes that overlap', () => {
  it('runs one publish at a time and tells the toolbar while it runs', async () => {
    const busy = [];
    const { deps, flows } = flowsWith({ state: { publishPath: OUT }, publishAnswer: answer({ transfers: [] }) });
    deps.setPublishing = (flag) => busy.push(flag);
    const first = flows.publishToDisk(definition);
    expect(await flows.publishToDisk(definition)).toBe(false);
    expect(await flows.publishAs(definition)).toBe(false);
    expect(await first).toBe(true);
    expect(deps.broker.sent.filter((m) => m.type === 'publish')).toHaveLength(1);
    expect(busy).toEqual([true, false]);
    expect(await flows.publishToDisk(definition)).toBe(true);
  });

  it('gives each answer to the request that asked for it', async () => {
    const { deps, flows } = flowsWith({ state: { publishPath: OUT } });
    // The model's answers arrive out of order; a stray one for another request comes first.
    deps.broker.sendToModel = (message) => {
      deps.broker.sent.push(message);
      const say = (requestId, html) =>
        [...deps.broker.listeners.values()].forEach((l) =>
          l({ type: 'publish', requestId, response: { html, transfers: [] } }),
        );
      setTimeout(() => {
        say('someone-else', '<p>not mine</p>');
        say(message.requestId, `<p>${message.request.definition.title}</p>`);
      }, 0);
    };
    await flows.publishToDisk({ ...definition, title: 'First' });
    await flows.publishToDisk({ ...definition, title: 'Second' });
    expect(deps.backend.publish.mock.calls.map(([html]) => html)).toEqual(['<p>First</p>', '<p>Second</p>']);
    const ids = deps.broker.sent.map((m) => m.requestId);
    expect(new Set(ids).size).toBe(2);
  });
});

describe('typed names without an extension', () => {
  it.each([
    ['Save As adds .folvaren', 'saveContentAs', '/p/story', '/p/story.folvaren'],
    ['Publish As adds .html', 'publishAs', '/p/story', '/p/story.html'],
    ['a name with its own extension is kept', 'saveContentAs', '/p/story.v2', '/p/story.v2'],
    ['a name in a dotted folder still gets one', 'publishAs', '/p/site.d/index', '/p/site.d/index.html'],
  ])('%s', async (_name, operation, chosen, written) => {
    const { deps, flows } = flowsWith({ paths: [chosen], publishAnswer: answer({ transfers: [] }) });
    await flows[operation](definition);
    expect([...deps.backend.disk.keys()]).toEqual([written]);
    expect(deps.confirmations).toEqual([]);
  });

  it.each([
    ['"Yes" replaces it', [true], 'new'],
    ['"No" keeps it and writes nothing', [false], 'old'],
  ])('asks before replacing the file the extension names: %s', async (_name, answers, text) => {
    const files = { '/p/story.folvaren': { time: 5, text: 'old' } };
    const { deps, flows } = flowsWith({ files, paths: ['/p/story'], answers });
    await flows.saveContentAs(definition);
    expect(deps.confirmations[0]).toMatchObject({
      title: 'Replace file',
      message: '"story.folvaren" already exists. Replace it?',
    });
    expect(deps.backend.disk.get('/p/story.folvaren').text === 'old').toBe(text === 'old');
    expect(deps.notify.mock.calls.length).toBe(text === 'old' ? 0 : 1);
  });
});
