import { FormFrame } from '../frame/FormFrame.jsx';
import { TextInput } from '../fields/TextInput.jsx';
import { useDiscardGuard } from './useDiscardGuard.js';
import { blockFormPropTypes, frameProps } from './formProps.js';

// Banner, centred content and page footer: one Markdown content field each.
const CONTENT_FORMS = {
  banner: { titleKey: 'block.banner.title', title: 'Banner', rows: { minRows: 2, maxRows: 20 }, asks: false },
  centred: { titleKey: 'block.centred.title', title: 'Centred content', rows: { minRows: 2, maxRows: 20 }, asks: true },
  footer: { titleKey: 'block.footer.title', title: 'Page footer', rows: { rows: 4 }, asks: true },
};

function contentForm(typeName) {
  const kind = CONTENT_FORMS[typeName];
  function ContentForm(props) {
    const { t, edit, close, formValues, blockType } = props;
    const defaultValues = { type: blockType[typeName], content: '', ...formValues };
    const guard = useDiscardGuard(edit, close, t);
    const beforeClose = kind.asks ? guard : undefined;
    return (
      <FormFrame {...frameProps(props)} title={t(kind.titleKey, kind.title)} defaultValues={defaultValues} beforeClose={beforeClose}>
        {({ control }) => (
          <TextInput control={control} name="content" label={t('block.common.field.content', 'Content')} multiline {...kind.rows} />
        )}
      </FormFrame>
    );
  }
  ContentForm.propTypes = blockFormPropTypes;
  return ContentForm;
}

export const BannerForm = contentForm('banner');
export const CentredForm = contentForm('centred');
export const FooterForm = contentForm('footer');
