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
    ['an older destination is copied', { '/pics/a.jpg': { time: 100 }, '/srv/site/story_media/a.jpg': { time: 50 } }, true, []],
    ['a destination as old as its source is kept', { '/pics/a.jpg': { time: 100 }, '/srv/site/story_media/a.jpg': { time: 100 } }, false, []],
    ['a newer destination is kept', { '/pics/a.jpg': { time: 100 }, '/srv/site/story_media/a.jpg': { time: 150 } }, false, []],
    ['a missing source is dropped with a warning', {}, false, ["Media file does not exist: '/pics/a.jpg'"]],
  ])('%s', async (_name, files, copied, warnings) => {
    const result = await transfersToCopy([copy('/pics/a.jpg')], fakeBackend(files));
    expect(result).toEqual({ transfers: copied ? [copy('/pics/a.jpg')] : [], warnings });
  });
});

const answer = (extra = {}) => () => ({ html: '<html><body>page</body></html>', transfers: [copy('/pics/a.jpg')], ...extra });

describe('publishing a page', () => {
  it('asks for the file once, then publishes to the remembered one', async () => {
    const { deps, flows } = flowsWith({
      files: { '/pics/a.jpg': { time: 100 } }, state: { currentFilePath: PAGE }, paths: [OUT], publishAnswer: answer(),
    });
    await flows.publishToDisk(definition);
    expect(deps.dialogCalls).toEqual([{
      kind: 'save',
      title: 'Publish page',
      defaultPath: '/home/ana/pages/story.html',
      filters: [{ name: 'Web Page', extensions: ['html', 'htm'] }, { name: 'All Files', extensions: ['*'] }],
    }]);
    expect(deps.broker.sent).toEqual([{ type: 'publish', request: { publishFile: OUT, definition } }]);
    expect(deps.backend.disk.get(OUT).text).toBe('<html><body>page</body></html>');
    expect(deps.backend.disk.has('/srv/site/story_media/a.jpg')).toBe(true);
    expect(deps.notify).toHaveBeenCalledWith('Published page', { linkText: 'Open', linkUrl: OUT, severity: 'success' });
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
      files: {}, publishAnswer: answer(),
      notice: ['Published page (some media files missing)', { linkText: 'Open', linkUrl: OUT, severity: 'warning' }],
      written: true,
    },
    {
      name: 'a model answer with an error fails the publication',
      files: {}, publishAnswer: answer({ html: '', error: 'Publish failed: no template' }),
      notice: ['Failed to publish page', { severity: 'error' }],
      written: false,
    },
    {
      name: 'a failed write fails the publication',
      files: { '/pics/a.jpg': { time: 100 } }, publishAnswer: answer(), failPublish: true,
      notice: ['Failed to publish page', { severity: 'error' }],
      written: false,
    },
    {
      name: 'warnings of the model are warnings of the publication',
      files: { '/pics/a.jpg': { time: 100 } }, publishAnswer: answer({ warnings: ['embed address missing'] }),
      notice: ['Published page (some media files missing)', { linkText: 'Open', linkUrl: OUT, severity: 'warning' }],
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
